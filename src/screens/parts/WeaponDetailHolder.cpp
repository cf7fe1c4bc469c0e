#include "screens/parts/WeaponDetailHolder.h"

#include <fmt/format.h>
#include <algorithm>

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiInput.h"
#include "ui/styles/WidgetRes.h"

namespace {

constexpr float kRatingMaximum = 1000;
constexpr WeaponInfo::Stat kRows[6] = {WeaponInfo::Damage,    WeaponInfo::Reload, WeaponInfo::Zoom,
                                       WeaponInfo::Stability, WeaponInfo::Cart,   WeaponInfo::Rating};
constexpr const char* kArrows[] = {"main_left_inv/main_left", "main_right"};
constexpr const char* kArrowAreas[] = {"main_left_inv/main_leftbg", "main_rightbg"};

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

/// The value that fills a stat's bar, the same for every weapon.
float BarMaximum(WeaponInfo::Stat stat) {
    GameContext& context = GameContext::Instance();
    switch (stat) {
        case WeaponInfo::Damage: return float(context.damage_max());
        case WeaponInfo::Reload: return float(context.reload_max());
        case WeaponInfo::Zoom: return float(context.zoom_max());
        case WeaponInfo::Stability: return float(context.stability_max());
        case WeaponInfo::Cart: return float(context.cart_max());
        default: return kRatingMaximum;
    }
}

std::string Row(int row, const char* child) {
    return "main_detail" + std::to_string(row + 1) + "/" + child;
}

}  // namespace

std::shared_ptr<WeaponDetailHolder> WeaponDetailHolder::Make(std::string stateType, engine::Vec2 offset,
                                                             engine::Vec2 size) {
    auto part = std::make_shared<WeaponDetailHolder>();
    part->prefabName = kTemplate;
    part->relativeOffset = offset;
    part->relativeSize = size;
    part->stateType = std::move(stateType);
    part->Init();
    const bool main = part->IsMain();
    for (const char* path : kArrows) {
        if (auto* arrow = part->GetComponent<engine::Sprite>(path)) arrow->SetEnabled(main);
    }
    for (const char* path : kArrowAreas) {
        if (auto* area = part->GetComponent<engine::WidgetCollider>(path)) area->SetEnabled(main);
    }
    return part;
}

void WeaponDetailHolder::Reset(const std::shared_ptr<WeaponInfo>& wi, const std::string& partName, bool, bool, bool) {
    if (!wi) return;
    GameData::Instance().WeaponInfoCalc(*wi);
    sWeaponInfo = wi;
    FillStats(partName);
    FillPaint();
}

void WeaponDetailHolder::FillStats(const std::string& partName) {
    const WeaponInfo& weapon = *sWeaponInfo;
    if (auto* name = GetComponent<engine::Label>("main_name")) name->text = Upper(weapon.name);
    const int rating = weapon.GetRatingCurrent();
    const bool preview = !partName.empty();
    const int level = preview ? weapon.GetPartLevel(partName) : 0;
    const int rows = preview ? weapon.GetPartMaxLevel(partName) : 0;
    const bool atTop = level >= rows - 1;
    if (auto* label = GetComponent<engine::Label>("main_rating")) {
        if (!preview)
            label->text = Upper(fmt::format("[ff0000]Rating:{}[-]", rating));
        else if (atTop)
            label->text = fmt::format("[ff0000]Rating:{}[-]", rating);
        else
            label->text =
                fmt::format("[ff0000]Rating:{}[-]+[00ff00]{}[-]", rating, weapon.GetNext(WeaponInfo::Rating, partName));
    }
    for (int row = 0; row < 6; ++row) {
        const WeaponInfo::Stat stat = kRows[row];
        const int current = weapon.GetCurrent(stat);
        const int maximum = stat == WeaponInfo::Rating ? int(kRatingMaximum) : weapon.maxima[stat];
        auto* label = GetComponent<engine::Label>(Row(row, "main_title1"));
        auto* upper = GetComponent<engine::Sprite>(Row(row, "main_progress1"));
        auto* lower = GetComponent<engine::Sprite>(Row(row, "main_progress2"));
        if (!label || !upper || !lower) continue;
        if (!preview) {
            label->text = IsMain() ? std::to_string(current) : fmt::format(fmt::runtime(sFormat2), current, maximum);
            upper->fillAmount = float(weapon.maxima[stat]) / BarMaximum(stat);
            upper->spriteName = "progress3";
        } else {
            const int gain = weapon.GetNext(stat, partName);
            if (gain < 1 || atTop) {
                label->text = fmt::format(fmt::runtime(sFormat2), current, maximum);
                upper->spriteName = "progress3";
            } else {
                label->text = fmt::format(fmt::runtime(sFormat1), current, maximum, gain);
                upper->spriteName = "progress4";
            }
            upper->fillAmount = weapon.GetProgressNext(stat, partName);
        }
        lower->fillAmount = weapon.GetProgress(stat);
    }
}

void WeaponDetailHolder::FillPaint() {
    GameData& data = GameData::Instance();
    engine::GameObject* box = go ? go->FindChild("main_detail7") : nullptr;
    engine::GameObject* none = go ? go->FindChild("main_paint") : nullptr;
    if (!box || !none) return;
    if (auto paint = data.GetPaintInfoByWeapon(sWeaponInfo->ID)) {
        box->SetActive(true);
        none->SetActive(false);
        if (auto item = data.GetItemInfo(paint->ID)) {
            WidgetRes::SetSprite(GetComponent<engine::Sprite>("main_detail7/main_icon1"), item->icon);
        }
        const auto first = paint->GetPartInfo(1);
        const auto second = paint->GetPartInfo(2);
        if (first) WidgetRes::SetSprite(GetComponent<engine::Sprite>("main_detail7/main_icon2"), first->icon);
        if (second) WidgetRes::SetSprite(GetComponent<engine::Sprite>("main_detail7/main_icon3"), second->icon);
        if (auto* label = GetComponent<engine::Label>("main_detail7/main_title1")) label->text = paint->GetInfo();
        if (auto* label = GetComponent<engine::Label>("main_detail7/main_title2")) {
            label->text = first ? "+" + std::to_string(first->value) : std::string();
        }
        if (auto* label = GetComponent<engine::Label>("main_detail7/main_title3")) {
            label->text = second ? "+" + std::to_string(second->value) : std::string();
        }
    } else {
        box->SetActive(false);
        none->SetActive(!data.GetPaintInfos(sWeaponInfo->ID).empty());
    }
}

void WeaponDetailHolder::OnClick(engine::GameObject* go) {
    if (!IsMain() || !sWeaponInfo) return;
    const std::string& name = go->GetName();
    const int type = sWeaponInfo->type;
    int asked = 0;
    if (name == "main_leftbg") asked = type == 3 ? 2 : type == 2 ? 1 : type == 1 ? 3 : 0;
    if (name == "main_rightbg") asked = type == 1 ? 2 : type == 2 ? 3 : type == 3 ? 1 : 0;
    if (asked == 0) return;
    Reset(GameData::Instance().GetEquipedWeaponInfo(asked), "", true, false, true);
}
