#include "framework/RegisterFrameworkTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "framework/injection/OrrinInjector.h"
#include "framework/items/AbsItem.h"
#include "framework/pools/AudioSourceRecycle.h"
#include "framework/startup/FakeLoading.h"
#include "framework/startup/GameLoading.h"
#include "framework/startup/Global.h"

void RegisterFrameworkTypes() {
    engine::TypeBuilder<AbsItem::Group>(engine::RegisterType<AbsItem::Group>("AbsItem.Group"))
        .Enumerator("Item", AbsItem::Group::Item)
        .Enumerator("Scene", AbsItem::Group::Scene)
        .Enumerator("ManBad", AbsItem::Group::ManBad)
        .Enumerator("ManGood", AbsItem::Group::ManGood)
        .Enumerator("Player", AbsItem::Group::Player);
    engine::RegisterType<AbsItem>("AbsItem");
    engine::RegisterType<AbsController>("AbsController");
    engine::RegisterType<FakeLoading>("FakeLoading");
    engine::RegisterType<Global>("Global");
    engine::RegisterType<GameLoading>("GameLoading");
    engine::RegisterType<AudioSourceRecycle>("AudioSourceRecycle");
    engine::RegisterType<OrrinInjector::GoExporter>("OrrinInjector.GoExporter");
    engine::RegisterType<OrrinInjector::CompExporter>("OrrinInjector.CompExporter");
    engine::RegisterType<OrrinInjector::GoImporter>("OrrinInjector.GoImporter");
    engine::RegisterType<OrrinInjector::CompImporter>("OrrinInjector.CompImporter");
    engine::RegisterType<OrrinInjector>("OrrinInjector");
}
