/*
 * Checks that data actions sent through the router change the database behind a SqliteOrmModel and
 * then post the affected row on the event bus. The fixture creates one table in a temporary
 * directory, puts a model and a provider over it, and listens for posted Golds rows. Its listener
 * looks the row up in the model at the moment of the post, so the recorded strings show whether
 * the write came first. The second test routes unfitting arguments and expects exceptions, with
 * nothing written or posted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "data/RegisterDataTypes.h"
#include "data/db/FenraSqliteHelper.h"
#include "data/orm/FenraSqliteOrmHelper.h"
#include "data/orm/SqliteOrmModel.h"
#include "data/records/Records.h"
#include "framework/FrameworkFixture.h"
#include "framework/PellamVantor.h"
#include "framework/providers/SqliteProvider.h"
#include "support/TempDir.h"

namespace {

// A model over the test's own database, with no built-in rows.
class BareModel : public SqliteOrmModel {
public:
    // The generator member is built before this body runs, and the overrides of this class are
    // already in force, so Init can use both the name and the generator.
    BareModel() { Init(); }
    std::string GetDbName() override { return "rows.db"; }
    Generator& NewGenerator() override { return generator; }

private:
    struct Nothing : Generator {
        bool Generate(FenraSqliteOrmHelper&) override { return true; }
    } generator;
};

std::shared_ptr<Golds> Pack(const std::string& id, int count) {
    auto pack = std::make_shared<Golds>();
    pack->id = id;
    pack->count = count;
    return pack;
}

class DataActions : public FrameworkTest {
protected:
    DataActions() {
        RegisterDataTypes();
        // The path is set before the first helper names "rows.db", and the table is created before
        // a model is put over it.
        FenraSqliteHelper::SetDataPath(dir.Path());
        FenraSqliteOrmHelper("rows.db").CreateTable(RecordType<Golds>());
        model = std::make_unique<BareModel>();
        provider = std::make_unique<SqliteProvider>(*model);
        vantor.Router().RegisterProvider(SqliteProvider::PROVIDER_DATA, provider.get());
        EventProvider::Instance().Register<std::shared_ptr<Golds>>(heard);
    }
    ~DataActions() override {
        // The bus and the router outlive the fixture, so the listener and the provider are removed
        // while the members they refer to still exist.
        EventProvider::Instance().Unregister<std::shared_ptr<Golds>>(heard);
        vantor.Router().UnregisterProvider(SqliteProvider::PROVIDER_DATA);
    }

    template <class T>
    void Route(const char* key, std::shared_ptr<T> row) {
        // T is given to the route and to the row, so the two agree here; the refusal test calls
        // the router directly to make them differ.
        vantor.Router().Route<T>(key, {DataRow::Of<T>(std::move(row))});
    }

    // Members are destroyed in reverse order: the provider goes before the model it was built on,
    // and the directory with the database goes last of these.
    TempDir dir;
    std::unique_ptr<BareModel> model;
    std::unique_ptr<SqliteProvider> provider;
    PellamVantor& vantor = PellamVantor::Instance();
    // What the model held of each posted row when the post came: the write must already be in.
    std::vector<std::string> posts;
    // Kept as a member because Register and Unregister are given the same object. Inserting
    // Pack("small", 10) is recorded as "small:10 stored".
    IBus::Action<std::shared_ptr<Golds>> heard = [this](const std::shared_ptr<Golds>& row) {
        const RecordList<Golds>& rows = model->SelectAll<Golds>();
        // Compared by id, since the posted object need not be the very one the model holds.
        const bool stored = std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r->id == row->id; });
        posts.push_back(row->id + ":" + std::to_string(row->count) + (stored ? " stored" : " gone"));
    };
};

}  // namespace

TEST_F(DataActions, WritesReachTheModelBeforeTheRowIsPosted) {
    Route("ACTION_DATA_INSERT", Pack("small", 10));
    Route("ACTION_DATA_INSERT", Pack("large", 100));
    // Goes through PellamVantor's own method instead of a key, and must post just the same. The
    // row is a new object; its id ties it to the stored one, whose count becomes 12.
    vantor.DataUpdate(Pack("small", 12));
    Route("ACTION_DATA_DELETE", Pack("large", 100));
    EXPECT_THAT(posts,
                testing::ElementsAre("small:10 stored", "large:100 stored", "small:12 stored", "large:100 gone"));

    const std::vector<std::shared_ptr<Golds>> rows = vantor.DataSelect<Golds>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->count, 12);

    // The rows are in the database, not only in the cache.
    model.reset();
    // The old model is gone before this one is made, so its row can only come from "rows.db". The
    // provider was built on the old model, which is why the check reads the new one directly.
    model = std::make_unique<BareModel>();
    EXPECT_EQ(model->SelectAll<Golds>().size(), 1u);
}

TEST_F(DataActions, ARowOfAnotherClassThanTheRoutedOneIsRefused) {
    EXPECT_THROW(vantor.Router().Route<Golds>("ACTION_DATA_INSERT", {DataRow::Of<Bucks>(std::make_shared<Bucks>())}),
                 InvalidCastError);
    EXPECT_THROW(vantor.Router().Route<Golds>("ACTION_DATA_UPDATE", {std::string("small")}), InvalidCastError);
    // With no argument there is nothing to cast, so the failure is a range error instead.
    EXPECT_THROW(vantor.Router().Route<Golds>("ACTION_DATA_DELETE", {}), std::out_of_range);
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(model->SelectAll<Golds>().empty());
}
