#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "framework/injection/Containers.h"
#include "framework/injection/InjectionBuilder.h"
#include "framework/injection/Injector.h"

using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Service {
public:
    virtual ~Service() = default;
    int id = 0;
    static void Reflect(engine::TypeBuilder<Service>& type) { type.Field("id", &Service::id); }
};

class FastService : public Service {
public:
    static void Reflect(engine::TypeBuilder<FastService>& type) { type.Base<Service>(); }
};

/// Published whenever it is added, under its class's key.
class Radio {
public:
    static void Reflect(engine::TypeBuilder<Radio>& type) { InjectionBuilder(type).ExportClass("radio"); }
};

/// Takes services in every way a member can, and offers one of its own.
class Consumer {
public:
    std::shared_ptr<Service> byType;
    std::shared_ptr<Service> byKey;
    std::vector<std::shared_ptr<Service>> all;
    std::vector<std::shared_ptr<Service>> keyed;
    std::shared_ptr<Service> offered;

    static void Reflect(engine::TypeBuilder<Consumer>& type) {
        InjectionBuilder(type)
            .Import("byType", &Consumer::byType)
            .Marked("byKey", &Consumer::byKey, std::make_shared<ImportCompAttribute>("Mark", "Beacon", "fast"))
            .Import("all", &Consumer::all)
            .Import("keyed", &Consumer::keyed, "fast")
            .Export("offered", &Consumer::offered, "offered");
    }
};

/// A member of a container kind the injector cannot fill, and a list it cannot export.
class ListHolder {
public:
    std::list<std::shared_ptr<Service>> services;
    std::vector<std::shared_ptr<Service>> offered;
    static void Reflect(engine::TypeBuilder<ListHolder>& type) {
        InjectionBuilder(type).Import("services", &ListHolder::services).Export("offered", &ListHolder::offered);
    }
};

/// A service that keeps its own instance, and one that is made on demand.
class KeptService {
public:
    static std::shared_ptr<KeptService> sInstance;
    static std::shared_ptr<KeptService> Instance() { return sInstance; }
    static void Reflect(engine::TypeBuilder<KeptService>& type) { InjectionBuilder(type).Service(&Instance); }
};
std::shared_ptr<KeptService> KeptService::sInstance;

class MadeService {
public:
    static void Reflect(engine::TypeBuilder<MadeService>& type) { InjectionBuilder(type).Service(); }
};

template <class T>
std::shared_ptr<T> Make(int id = 0) {
    auto made = std::make_shared<T>();
    if constexpr (std::is_base_of_v<Service, T>) made->id = id;
    return made;
}

/// Exports a service as the class it is made as, which is how a plain object is matched.
template <class T>
void Export(const std::shared_ptr<T>& service, const std::string& key = {}) {
    Injector::AddExporter(InjectTarget::Of(service), std::make_shared<ExportAttribute>(key));
}

class Injection : public FrameworkTest {
protected:
    Injection() {
        engine::RegisterType<Service>("InjectionTest.Service");
        engine::RegisterType<FastService>("InjectionTest.FastService");
        engine::RegisterType<Radio>("InjectionTest.Radio");
        engine::RegisterType<Consumer>("InjectionTest.Consumer");
        engine::RegisterType<ListHolder>("InjectionTest.ListHolder");
        engine::RegisterType<KeptService>("InjectionTest.KeptService");
        engine::RegisterType<MadeService>("InjectionTest.MadeService");
        KeptService::sInstance = nullptr;
        Injector::Reset();
    }
    ~Injection() override { Injector::Reset(); }

    std::shared_ptr<Consumer> consumer = std::make_shared<Consumer>();
};

}  // namespace

TEST_F(Injection, KeyedImportsSeeOnlyKeyedExportsAndTypedImportsSeeEveryExportOfTheirType) {
    const auto plain = Make<Service>(1);
    const auto fast = Make<FastService>(2);
    Export(plain);
    Export(fast, "fast");
    Injector::AddExporter(InjectTarget::Of(Make<Radio>()));

    Injector::Add(InjectTarget::Of(consumer));

    EXPECT_EQ(consumer->byType, plain);
    EXPECT_THAT(consumer->all, ElementsAre(plain, fast)) << "a keyed export still matches by type";
    EXPECT_EQ(consumer->byKey, fast);
    EXPECT_THAT(consumer->keyed, ElementsAre(fast));
    EXPECT_TRUE(Injector::HasExporter("radio")) << "the class marker exports with its key";
    EXPECT_FALSE(Injector::HasExporter(""));
}

TEST_F(Injection, ALaterExportReachesAnEarlierImportAndWithdrawingItClearsTheMember) {
    Injector::Add(InjectTarget::Of(consumer));
    EXPECT_EQ(consumer->byType, nullptr);
    EXPECT_THAT(consumer->all, IsEmpty());

    const auto typed = Make<Service>(3);
    const auto keyed = Make<FastService>(4);
    Export(typed);
    Export(keyed, "fast");
    EXPECT_EQ(consumer->byType, typed) << "a keyed export reaches only keyed imports";
    EXPECT_EQ(consumer->byKey, keyed);
    EXPECT_THAT(consumer->all, IsEmpty()) << "arrays are filled once and keep no importer";

    Injector::RemoveExporter(InjectTarget::Of(typed));
    Injector::RemoveExporter(InjectTarget::Of(keyed));
    EXPECT_EQ(consumer->byType, nullptr);
    EXPECT_EQ(consumer->byKey, nullptr);
}

TEST_F(Injection, AnObjectExportedTwiceGoesWhollyWithOneRemoval) {
    const auto twice = Make<Service>(4);
    Export(twice);
    Export(twice, "again");
    EXPECT_EQ(log.Count(LogLevel::Debug, "Export is being added multiple times ! "), 1);
    EXPECT_EQ(Injector::GetAll<Service>().size(), 2u);

    Injector::RemoveExporter(InjectTarget::Of(twice));
    EXPECT_FALSE(Injector::HasExporter<Service>());
}

TEST_F(Injection, RemovingAnObjectWithdrawsItsExportedMembersAndDropsItsImporters) {
    consumer->offered = Make<Service>(5);
    Injector::Add(InjectTarget::Of(consumer));
    EXPECT_EQ(Injector::GetFirst<Service>("offered"), consumer->offered);
    EXPECT_EQ(consumer->byType, consumer->offered) << "its own export reaches its import by type";

    Injector::Remove(InjectTarget::Of(consumer));
    EXPECT_FALSE(Injector::HasExporter("offered"));
    EXPECT_THAT(Injector::Importers(), IsEmpty());
    Export(Make<Service>(6));
    ASSERT_NE(consumer->byType, nullptr);
    EXPECT_EQ(consumer->byType->id, 5) << "a keyed withdrawal clears only keyed imports, and nothing reaches it since";
}

TEST_F(Injection, RefusedImportsAndExportsAreLoggedOrRaisedAndLeaveTheMemberAlone) {
    // A keyed export of a type the member cannot hold is the caller's error.
    Injector::AddExporter(InjectTarget::Of(Make<Radio>()), std::make_shared<ExportAttribute>("fast"));
    consumer->byKey = Make<Service>(7);
    const auto before = consumer->byKey;
    EXPECT_THROW(Injector::Add(InjectTarget::Of(consumer)), engine::BadValueCast);
    EXPECT_EQ(consumer->byKey, before);

    // A container other than an array is refused with the line that names the rule, and no list is exported.
    const auto holder = std::make_shared<ListHolder>();
    holder->services.push_back(Make<Service>(8));
    holder->offered.push_back(Make<Service>(10));
    Export(Make<Service>(9));
    Injector::Add(InjectTarget::Of(holder));
    Injector::AddExporter(InjectTarget::Of(std::make_shared<std::vector<int>>()));
    EXPECT_EQ(log.Count(LogLevel::Error, "Injecting into non-Array / non-IEnumerable not supported."), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Generics and Arrays are not valid exports."), 2);
    ASSERT_EQ(holder->services.size(), 1u);
    EXPECT_EQ(holder->services.front()->id, 8);
    EXPECT_EQ(Injector::GetAll<Service>().size(), 1u);
}

TEST_F(Injection, LookupsAnswerTheFirstMatchAndSayWhenThereAreMore) {
    const auto first = Make<Service>(1);
    Export(first, "same");
    Export(Make<FastService>(2), "same");

    EXPECT_EQ(Injector::GetFirst<Service>(), first);
    EXPECT_EQ(log.Count(LogLevel::Debug, "Multiple exports of type : InjectionTest.Service"), 1);
    EXPECT_EQ(Injector::GetFirst<Service>("same"), first);
    EXPECT_EQ(log.Count(LogLevel::Debug, "Multiple exports of key : same"), 1);
    EXPECT_EQ(Injector::GetAll<FastService>().size(), 1u);
    EXPECT_EQ(Injector::GetAll<Service>("same").size(), 2u);
    EXPECT_TRUE(Injector::HasExporter(InjectType::Of(*engine::TypeRegistry::Get().Of<Service>())));

    EXPECT_TRUE(Injector::GetFirst("").IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Debug, "Multiple exports of key"), 1) << "an empty key finds nothing, silently";
    EXPECT_THROW(Injector::GetFirst<Radio>("same"), engine::BadValueCast);
}

TEST_F(Injection, ServicesComeFromTheirStaticInstanceOrAreMadeOnFirstUse) {
    KeptService::sInstance = std::make_shared<KeptService>();
    EXPECT_EQ(Injector::GetFirst<KeptService>(), KeptService::sInstance);
    EXPECT_NE(Injector::GetFirst<MadeService>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Service InjectionTest.KeptService should have"), 0);
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "Service InjectionTest.MadeService should have a Singleton Instance Property"), 1);

    // Without its static instance the kept service is made like any other, once a run.
    Injector::Reset();
    KeptService::sInstance = nullptr;
    EXPECT_NE(Injector::GetFirst<KeptService>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Service InjectionTest.KeptService should have"), 1);
    Injector::GetFirst<KeptService>();
    EXPECT_EQ(Injector::GetAll<KeptService>().size(), 1u);
}

TEST(InjectionContainers, StoreByTypeOrKeyAndRefuseWhatIsMissing) {
    ContainerDefault container;
    container.Register<Service, FastService>(nullptr);
    EXPECT_NE(dynamic_cast<FastService*>(container.GetInstance<Service>().get()), nullptr);

    const auto first = Make<Service>(1);
    const auto second = Make<Service>(2);
    container.Register<Service, Service>(first, "k");
    container.Register<Service, Service>(second, "k");
    EXPECT_EQ(container.GetInstance<Service>("k"), second);

    container.SetIntance<Service>(nullptr, "none");
    EXPECT_EQ(container.GetInstance<Service>("none"), nullptr);
    container.Unregister<Service>("k");
    container.Unregister<Service>("never there");
    EXPECT_THROW(container.GetInstance<Service>("k"), std::out_of_range);
    EXPECT_THROW(container.GetInstance<Radio>(), std::out_of_range);

    EXPECT_THROW(ContainerGlobal::Instance().GetInstance<Service>(), InvalidOperationError);
    ContainerGlobal::Instance().SetContainer(std::make_shared<ContainerDefault>());
    ContainerGlobal::Instance().Register<Service, Service>(first);
    EXPECT_EQ(ContainerGlobal::Instance().GetInstance<Service>(), first);
    ContainerGlobal::Instance().SetContainer(nullptr);
}
