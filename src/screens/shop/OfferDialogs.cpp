/*
 * Runs three offer dialogs, for a weapon sale with a live 3D model, a package and a one-time
 * discount, and the question asked when the last is closed. The offers build their panel in Init,
 * take their records from the messages in Reset and turn button names into screen changes in
 * OnClick. The first two also register a countdown in Init and remove it in Destroy, so it can run
 * before Reset has supplied a record. The one-time offer can send the player to payment and reopen
 * itself through a hook on the panel beneath it.
 */
#include "screens/shop/OfferDialogs.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "core/Logger.h"
#include "core/handler/Handler.h"
#include "core/res/ResManager.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiRoot.h"
#include "gameplay/player/AbsGun.h"
#include "platform/bridge/PellamPlatform.h"
#include "screens/bases/Screens.h"
#include "screens/parts/WeaponDetailHolder.h"
#include "screens/shop/ShopWidgets.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"
#include "ui/styles/WidgetRes.h"

namespace {

// Path prefixes for child lookups; they end in a slash because widget names are appended directly.
constexpr const char* kWeaponPanel = "recommend_01_panel01/";
constexpr const char* kPackage = "recommend_01_panel01/shop_itempanel01/";
constexpr const char* kOneTime = "onetimeoffer_01_panel01/";
// Horizontal anchor offsets of the package frame, with and without an offer icon.
constexpr float kIconLeft = 0.3f;
constexpr float kIconRight = 0.7f;

/// The drawn class of a weapon, for the dialogs that show no model.
const char* ClassSprite(int type) {
    // Only types 2 and 3 have a sprite of their own; any other value shares the default, so the
    // result is never null.
    switch (type) {
        case 2: return "weapon_assault";
        case 3: return "weapon_pistol";
        default: return "weapon_roduza";
    }
}

/// The viewpoint a rig offers: the camera below its child "Rotate_Camera".
engine::Camera* RigCamera(engine::GameObject& rig) {
    engine::GameObject* pivot = rig.FindChild("Rotate_Camera");
    // Null stands for a missing pivot as well as for a pivot without a camera, so the caller has
    // to check.
    return pivot ? pivot->GetComponentInChildren<engine::Camera>(true) : nullptr;
}

/// The rigs frame a weapon for a 16:9 picture; a wider one sees the same width of it, so the weapon fills it.
float WidePictureFov(float degrees, float aspect) {
    constexpr float kFramed = 16.0f / 9.0f;
    if (aspect <= kFramed) return degrees;
    // The visible width follows tan(half angle) times aspect, so keeping it constant means scaling
    // the tangent, not the angle. At 60 degrees and an aspect of 32:9 the tangent of 30 degrees,
    // 0.577, is halved to 0.289, which gives about 32.2 degrees in total.
    const float half = std::atan(std::tan(degrees * 0.5f * engine::kDegToRad) * kFramed / aspect);
    return 2 * half / engine::kDegToRad;
}

// Clears the reference whether or not its object still lives, so calling it twice does no harm.
void DestroyObject(engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* live = object.TryGet()) engine::SceneRuntime::Get().Destroy(live);
    object = nullptr;
}

/// A designer's text with {0} and {1}; one that does not format is shown as it stands.
std::string FormatText(const std::string& format, const std::string& a, const std::string& b) {
    // The format is known only at run time, so the arguments go into a dynamic store and are
    // checked while formatting. "{0} at {1}" with "Rifle" and "50%" gives "Rifle at 50%", while a
    // text that asks for {2} throws and is returned with its braces.
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    args.push_back(a);
    args.push_back(b);
    try {
        return fmt::vformat(format, args);
    } catch (const fmt::format_error& error) {
        Logger::W("the weapon sale text does not format (" + std::string(error.what()) + ")");
        return format;
    }
}

template <class T>
std::shared_ptr<T> MessageOf(const UIMessages& messages, std::size_t at) {
    // Tests the position and the stored type before the cast, so a short or differently typed list
    // gives null. The caller can't tell that from a null record that was really sent.
    if (messages.size() <= at || !messages[at].Is<std::shared_ptr<T>>()) return nullptr;
    return messages[at].As<std::shared_ptr<T>>();
}

}  // namespace

void RecommendWeaponState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.52f}, {1, 1});
    AddCompHolder(panel);
    // Looked up once and kept, because the countdown writes to it every frame.
    timeLabel =
        engine::Ref<engine::Label>(panel->GetComponent<engine::Label>(std::string(kWeaponPanel) + "recommend_time"));
    // The camera draws only into the picture, never over the screen, and only while there is a weapon to film.
    PreparePicture();
    if (engine::GameObject* camera = cameraGo.TryGet()) camera->SetActive(false);
    auto self = std::static_pointer_cast<RecommendWeaponState>(shared_from_this());
    // The object and method given here identify the action; Destroy has to pass the same pair to
    // remove it.
    Handler::Instance().AddUpdateAction({self, &RecommendWeaponState::UpdateTime});
}

void RecommendWeaponState::Destroy() {
    ClearPreview();
    DestroyObject(stageGo);
    if (renderTexture) renderTexture->Release();
    renderTexture = nullptr;
    AbsRoduzaDialogState::Destroy();
    // TryInstance may return null, for which the removal is skipped.
    if (Handler* handler = Handler::TryInstance()) {
        auto self = std::static_pointer_cast<RecommendWeaponState>(shared_from_this());
        handler->RemoveUpdateAction({self, &RecommendWeaponState::UpdateTime});
    }
}

void RecommendWeaponState::UpdateTime() {
    // Runs from Init on, when no offer has arrived yet, hence both checks.
    if (ltoInfo && timeLabel) timeLabel->text = "TIME LEFT:" + ltoInfo->GetTimeStr();
}

void RecommendWeaponState::Reset(const UIMessages& messages) {
    AbsRoduzaDialogState::Reset(messages);
    // The order is fixed: the weapon first, its offer second. Both fields are overwritten even
    // when the messages lack them, so earlier records do not survive a bad refresh.
    weaponInfo = MessageOf<WeaponInfo>(messages, 0);
    ltoInfo = MessageOf<LtoInfo>(messages, 1);
    // The texts and the preview below dereference both records, so nothing of them is touched
    // unless both are present.
    if (!weaponInfo || !ltoInfo) {
        Logger::E("the weapon sale needs its weapon and its offer");
        return;
    }
    ltoInfo->Init();
    GameContext& context = GameContext::Instance();
    const std::string path = kWeaponPanel;
    engine::GameObject& root = *panel->go;
    ShopWidgets::SetText(root, path + "shop_panelsale01/shop_sale01", ltoInfo->discount);
    ShopWidgets::SetText(root, path + "recommend_01_title", context.txt_recommend_weapon_title());
    ShopWidgets::SetText(root, path + "recommend_01_contents",
                         FormatText(context.txt_recommend_weapon_content(), weaponInfo->name, ltoInfo->discount));
    ShopWidgets::SetText(root, path + "recommend_01_weaponname", weaponInfo->name);
    ShowPreview();
    Screens::PlayEffect("collect_gift");
    PellamPlatform::HideFeatureview();
}

// Drops what belongs to one weapon, its model and its camera rig, and keeps the stage for reuse.
// ShowPreview calls it before building, so two models never share the stage, and OutThenClearC
// calls it after the dialog has gone out.
void RecommendWeaponState::ClearPreview() {
    DestroyObject(weaponGo);
    DestroyObject(weaponCameraGo);
    // Its light and camera rest with it until the next weapon.
    if (engine::GameObject* stage = stageGo.TryGet()) stage->SetActive(false);
}

// Runs at Init and again for each preview, so a changed widget size or interface scale is picked
// up. If the picture or the camera is missing, neither gets a texture.
void RecommendWeaponState::PreparePicture() {
    // The reference is kept because ShowPreview moves the camera out of the panel, where a second
    // search would no longer find it.
    if (!cameraGo) {
        if (engine::GameObject* found = panel->go->FindChild(kCamera))
            cameraGo = engine::Ref<engine::GameObject>(found);
    }
    auto* picture = panel->GetComponent<engine::TextureWidget>(kPicture);
    auto* camera = cameraGo ? cameraGo->GetComponent<engine::Camera>() : nullptr;
    if (!picture || !camera) return;
    // The picture is drawn at the pixels it covers on this screen.
    const float scale = WidgetManager::Instance().uiCamera ? WidgetManager::Instance().uiCamera->Scale() : 1;
    // A widget 400 units wide at a scale of 1.5 gives 600 pixels. The lower bound of 1 keeps a
    // collapsed widget from asking for a texture of size zero.
    const int width = std::max(1, int(std::lround(picture->width * scale)));
    const int height = std::max(1, int(std::lround(picture->height * scale)));
    if (!renderTexture)
        renderTexture = std::make_shared<engine::RenderTexture>(width, height, 24);
    else if (renderTexture->Width() != width || renderTexture->Height() != height)
        renderTexture->SetSize(width, height);
    // Camera and widget share one texture: the first draws into it and the second shows it.
    camera->targetTexture = renderTexture;
    picture->texture = renderTexture;
}

// Builds the scene in a fixed order: clear the old weapon, size the picture, wake the stage, move
// the camera onto it, take the rig's viewpoint, then place the gun. It needs weaponInfo, which
// Reset has checked.
void RecommendWeaponState::ShowPreview() {
    ClearPreview();
    PreparePicture();
    // Made on the first preview only; later ones wake the same stage.
    if (!stageGo) {
        engine::GameObject* stage = engine::GameObject::Create("_WeaponSaleStage").Get();
        stage->GetTransform()->SetPosition(kStagePosition);
        // A key light of its own for a menu without the weapon stage; where the stage's light is on, that one
        // lights both.
        engine::GameObject* key = engine::GameObject::Create("key").Get();
        key->GetTransform()->SetParent(stage->GetTransform(), false);
        key->GetTransform()->SetLocalEulerAngles({32, 22, 0});
        key->AddComponent<engine::Light>();
        stageGo = engine::Ref<engine::GameObject>(stage);
    }
    stageGo->SetActive(true);
    engine::Transform* stage = stageGo->GetTransform();
    // The camera leaves the interface, which moves as it lays out, for the stage it films.
    engine::Camera* filming = cameraGo ? cameraGo->GetComponent<engine::Camera>() : nullptr;
    if (filming) {
        cameraGo->GetTransform()->SetParent(stage, false);
        cameraGo->SetActive(true);
    }
    const std::string rigPath = "weapon_camera/" + WeaponDetailHolder::RigId(*weaponInfo);
    // The rig is tested by loading it first, so a weapon without one is logged and the camera
    // simply keeps the pose it has.
    if (ResManager::Load<engine::GameObject>(rigPath)) {
        engine::GameObject* rig = ResManager::Instantiate(rigPath);
        rig->GetTransform()->SetParent(stage, false);
        // Zeroed below the stage, so that rig and gun share one origin and the rig's framing fits
        // the model.
        rig->GetTransform()->SetLocalPosition(engine::Vec3(0));
        rig->GetTransform()->SetLocalEulerAngles(engine::Vec3(0));
        weaponCameraGo = engine::Ref<engine::GameObject>(rig);
        if (engine::Camera* viewpoint = RigCamera(*rig)) {
            // The rig's camera only lends its pose and field of view; left enabled it would render
            // as well.
            viewpoint->SetEnabled(false);
            if (filming) {
                // World values are copied because the two cameras have different parents. This has
                // to follow the placing of the rig, or the pose would be that of its old position.
                filming->GetTransform()->SetPositionAndRotation(viewpoint->GetTransform()->GetPosition(),
                                                                viewpoint->GetTransform()->GetRotation());
                filming->fieldOfView = WidePictureFov(viewpoint->fieldOfView, filming->Aspect());
            }
        }
    } else {
        Logger::W("the weapon sale has no camera rig " + rigPath);
    }
    AbsGun* gun = WeaponDetailHolder::InstantiateGun(*weaponInfo);
    // Without a model the dialog stays open with its texts and an empty stage.
    if (!gun) {
        Logger::E("no gun model for " + weaponInfo->ID);
        return;
    }
    // The record is calculated before the gun receives it, and the gun gets its record and its
    // place before Init runs.
    GameData::Instance().WeaponInfoCalc(*weaponInfo);
    gun->weaponInfo(weaponInfo);
    engine::Transform* transform = gun->GetTransform();
    transform->SetParent(stage, false);
    transform->SetLocalPosition(engine::Vec3(0));
    transform->SetLocalEulerAngles(engine::Vec3(0));
    gun->Init("");
    weaponGo = engine::Ref<engine::GameObject>(gun->GetGameObject());
    // The delayed action captures this reference, not the dialog. If the model has been destroyed
    // by then, TryGet gives null and nothing happens; if another weapon has replaced it, the new
    // model is not touched by this action.
    engine::Ref<engine::GameObject> shown = weaponGo;
    Screens::DelayReal(
        [shown] {
            engine::GameObject* model = shown.TryGet();
            if (!model) return;
            model->SetLayerRecursively(engine::Layers::FromName("Item1"));
            for (engine::MeshRenderer* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
                for (auto& material : renderer->materials) {
                    if (!material || !material->GetShader()) continue;
                    // Cloned first, so the shader change stays with this model and does not reach
                    // others that share the material.
                    material = material->Clone();
                    // A painted part keeps its paint.
                    const bool painted = material->GetShader()->Name().find("Decal") != std::string_view::npos;
                    material->SetShader(painted ? "WeaponShaderDecal" : "WeaponShader");
                }
            }
        },
        kLayerDelay);
}

// The parameters are taken by value because the routine is resumed after its caller has returned,
// when references could dangle. The preview is cleared only after the base step has finished, so
// the weapon stays in the picture while the dialog moves out.
engine::Routine RecommendWeaponState::OutThenClearC(std::shared_ptr<IUIState> state, UIMessages messages, bool push) {
    if (push)
        co_yield AbsRoduzaDialogState::PushOutStep(std::move(state), std::move(messages));
    else
        co_yield AbsRoduzaDialogState::PopOutStep(std::move(state), std::move(messages));
    ClearPreview();
}

engine::Routine RecommendWeaponState::PushOutStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    return OutThenClearC(std::move(state), std::move(messages), true);
}

engine::Routine RecommendWeaponState::PopOutStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    return OutThenClearC(std::move(state), std::move(messages), false);
}

void RecommendWeaponState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    const std::string& name = go->GetName();
    if (name == "recommend_01_close") {
        Screens::Last();
    } else if (name == "recommend_01_okbtn") {
        // Copied before Last, so the next screen gets the weapon whatever closing does to this
        // dialog's field.
        const auto weapon = weaponInfo;
        Screens::Last();
        Screens::Next("WeaponSelectState", {engine::Value(weapon)});
    }
}

void RecommendPackageState::Init() {
    uiHolder = WidgetCompHolder::Make(kPanel, {0.5f, 0.52f}, {1, 1});
    AddCompHolder(uiHolder);
    auto self = std::static_pointer_cast<RecommendPackageState>(shared_from_this());
    Handler::Instance().AddUpdateAction({self, &RecommendPackageState::UpdateTime});
}

void RecommendPackageState::Destroy() {
    AbsRoduzaDialogState::Destroy();
    if (Handler* handler = Handler::TryInstance()) {
        auto self = std::static_pointer_cast<RecommendPackageState>(shared_from_this());
        handler->RemoveUpdateAction({self, &RecommendPackageState::UpdateTime});
    }
}

void RecommendPackageState::UpdateTime() {
    // The label is found in Reset, so until then there is nothing to write to.
    if (item && timeLabel) timeLabel->text = item->GetTimeStr();
}

void RecommendPackageState::Reset(const UIMessages& messages) {
    AbsRoduzaDialogState::Reset(messages);
    item = MessageOf<LtoInfo>(messages, 0);
    if (!item) {
        Logger::E("the package offer needs its offer");
        return;
    }
    item->Init();
    const std::string path = kPackage;
    engine::GameObject& root = *uiHolder->go;
    ShopWidgets::SetText(root, path + "shop_packgetitle01", item->name);
    ShopWidgets::SetText(root, path + "shop_details", item->description);
    ShopWidgets::SetText(root, path + "shop_vip01", "VIP EXP+" + std::to_string(item->vip_point));
    ShopWidgets::SetText(root, path + "shop_panelsale01/shop_sale01", item->discount);
    // An offer with 0 points hides the label and its background; one with 10 shows "VIP EXP+10".
    const bool vip = item->vip_point >= 1;
    if (auto* l = ShopWidgets::LabelAt(root, path + "shop_vip01")) l->SetEnabled(vip);
    if (auto* s = ShopWidgets::SpriteAt(root, path + "shop_vipbg")) s->SetEnabled(vip);
    const bool icon = !item->icon.empty();
    // The frame object is moved by its anchor: with an icon it sits at 0.3 with its own sprite off
    // and shop_packge000 on, without one at 0.7 with the two sprites the other way round.
    if (engine::GameObject* frame = root.FindChild(path + "shop_packge00")) {
        if (auto* anchor = frame->GetComponent<engine::Anchor>())
            anchor->relativeOffset.x = icon ? kIconLeft : kIconRight;
        if (auto* s = frame->GetComponent<engine::Sprite>()) s->SetEnabled(!icon);
    }
    if (auto* s = ShopWidgets::SpriteAt(root, path + "shop_packge000")) s->SetEnabled(icon);
    if (engine::GameObject* button = root.FindChild(path + "shop_goldbtn03")) {
        if (auto* click = button->GetComponent<WidgetClick>()) click->obj = engine::Value(item);
    }
    WidgetRes::SetSprite(ShopWidgets::SpriteAt(root, path + "shop_packge01"), item->icon);
    timeLabel = engine::Ref<engine::Label>(ShopWidgets::LabelAt(root, path + "shop_time"));
    Screens::PlayEffect("collect_gift");
    PellamPlatform::HideFeatureview();
}

void RecommendPackageState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    const std::string& name = go->GetName();
    if (name == "recommend_01_close") {
        Screens::Last();
    } else if (name == "shop_goldbtn03") {
        // The dialog closes before payment opens, so it does not lie beneath the payment screen.
        Screens::Last();
        Screens::Next("PaymentState", {engine::Value(std::string("Package"))});
    }
}

void OneTimeOfferState::Init() {
    uiHolder = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(uiHolder);
}

int OneTimeOfferState::Price() const {
    const auto item = weaponInfo ? GameData::Instance().GetItemInfo(weaponInfo->ID) : nullptr;
    // A second price of 99 at 70 percent off comes to about 29.7 and is cut to 29. Without a
    // weapon or its item the price is 0.
    return item ? int((1.0f - off) * float(item->price2_count)) : 0;
}

void OneTimeOfferState::Reset(const UIMessages& messages) {
    AbsRoduzaDialogState::Reset(messages);
    // Only the count is tested here. MessageOf checks the type of each record and sets the field
    // to null on a mismatch.
    if (messages.size() == 2) {
        guideInfo = MessageOf<GuideInfo>(messages, 0);
        weaponInfo = MessageOf<WeaponInfo>(messages, 1);
    }
    if (!weaponInfo) return;
    const std::string path = kOneTime;
    engine::GameObject& root = *uiHolder->go;
    ShopWidgets::SetText(root, path + "onetimeoffer_01_content1", weaponInfo->name + " RODUZA RIFLE");
    // The tip is optional and leaves an empty text; the weapon is required.
    ShopWidgets::SetText(root, path + "onetimeoffer_01_content2", guideInfo ? guideInfo->describe : std::string());
    ShopWidgets::SetText(root, path + "onetimeoffer_01_okbtn/onetimeoffer_01_oklabel", std::to_string(Price()));
    if (auto* picture = ShopWidgets::SpriteAt(root, path + "onetimeoffer_01_weapon")) {
        picture->spriteName = ClassSprite(weaponInfo->type);
    }
    // Two lookups: the weapon's item names its currency by id in price2, and the item with that id
    // has the icon.
    const auto item = GameData::Instance().GetItemInfo(weaponInfo->ID);
    const auto currency = item ? GameData::Instance().GetItemInfo(item->price2) : nullptr;
    if (currency)
        WidgetRes::SetSprite(ShopWidgets::SpriteAt(root, path + "onetimeoffer_01_okbtn/onetimeoffer_01_okicon"),
                             currency->icon);
}

// Leaves a hook on the panel beneath, then swaps this dialog for payment. The panel has to be
// fetched before Last, while this dialog is still in place. If the state beneath is not a panel,
// ls is null and the offer does not come back. The caller must have checked weaponInfo.
void OneTimeOfferState::SendToShop() {
    ls = std::dynamic_pointer_cast<AbsRoduzaPanelState>(GetLastState());
    if (ls) ls->onIn.Add({std::static_pointer_cast<OneTimeOfferState>(shared_from_this()), &OneTimeOfferState::OnIn});
    const auto item = GameData::Instance().GetItemInfo(weaponInfo->ID);
    Screens::Last();
    // Payment opens on the currency the weapon costs, or on gold if the weapon has no item.
    Screens::Next("PaymentState", {engine::Value(item ? item->price2 : std::string(GameData::ID_GOLDS))});
}

void OneTimeOfferState::OnIn() {
    // Locked until the delayed action below releases it, so the player can't open something else
    // before the offer returns.
    WidgetManager::Instance().SetLocked(true);
    if (ls) {
        ls->lockInReset = true;
        // Removed on its first call, or each later return to the panel would open the offer again.
        ls->onIn.Remove({std::static_pointer_cast<OneTimeOfferState>(shared_from_this()), &OneTimeOfferState::OnIn});
    }
    // Local copies, so the delayed action depends on the records and not on this closed dialog.
    const auto tip = guideInfo;
    const auto weapon = weaponInfo;
    Screens::DelayReal(
        [tip, weapon] {
            WidgetManager::Instance().SetLocked(false);
            // Two messages in the order Reset reads them: the tip, then the weapon.
            Screens::Next("OneTimeOfferState", {engine::Value(tip), engine::Value(weapon)});
        },
        kReopenDelay);
}

void OneTimeOfferState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    if (!weaponInfo) return;
    const std::string& name = go->GetName();
    if (name == "onetimeoffer_01_close") {
        // The question opens on top of the offer, which stays beneath it.
        Screens::Next("OneTimeOfferChoiceState");
    } else if (name == "onetimeoffer_01_okbtn") {
        // The purchase takes the same discount field that Price uses for the button. Any failure
        // is treated as a lack of currency and leads to payment.
        if (GameData::Instance().BuyItemInfo2(weaponInfo->ID, 1, off)) {
            const auto weapon = weaponInfo;
            Screens::Last();
            Screens::Next("WeaponSelectState", {engine::Value(weapon)});
        } else {
            SendToShop();
        }
    } else if (name == "onetimeoffer_01_viewbtn") {
        const auto weapon = weaponInfo;
        Screens::Last();
        Screens::Next("WeaponSelectState", {engine::Value(weapon)});
    }
}

void OneTimeOfferChoiceState::Init() {
    uiHolder = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(uiHolder);
}

void OneTimeOfferChoiceState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    const std::string& name = go->GetName();
    if (name == "onetimeofferchoice_01_close" || name == "onetimeofferchoice_01_continuebtn") {
        Screens::Last();
    } else if (name == "onetimeofferchoice_01_leavebtn") {
        // The first call closes the question and the second the offer beneath it.
        Screens::Last();
        Screens::Last();
    }
}
