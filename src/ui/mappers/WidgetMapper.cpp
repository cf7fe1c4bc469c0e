/*
 * Four stateless operators connect the shared registry of AbsMapper to real widget fields, and
 * RegisterOperators files each under its pair of component and value type. AbsMapper's SetValue
 * and GetValue then find the operator by that pair and hand it the component. None of the four
 * uses the key.
 */
#include "ui/mappers/WidgetMapper.h"

#include <mutex>

#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "ui/styles/WidgetRes.h"

namespace {

struct ColorOp : AbsMapper::AbsValueOperator<engine::Widget, engine::Color> {
    void SetValue(engine::Widget* w, const engine::Color& value, const std::string&) override { w->color = value; }
    engine::Color GetValue(engine::Widget* w, const std::string&) override { return w->color; }
};

struct EnableOp : AbsMapper::AbsValueOperator<engine::Widget, bool> {
    void SetValue(engine::Widget* w, const bool& value, const std::string&) override { w->SetEnabled(value); }
    bool GetValue(engine::Widget* w, const std::string&) override { return w->IsEnabled(); }
};

struct SpriteNameOp : AbsMapper::AbsValueOperator<engine::Sprite, std::string> {
    // Writing goes through WidgetRes, while reading returns the sprite's own spriteName.
    void SetValue(engine::Sprite* s, const std::string& value, const std::string&) override {
        WidgetRes::SetSprite(s, value);
    }
    std::string GetValue(engine::Sprite* s, const std::string&) override { return s->spriteName; }
};

struct LabelTextOp : AbsMapper::AbsValueOperator<engine::Label, std::string> {
    void SetValue(engine::Label* l, const std::string& value, const std::string&) override { l->text = value; }
    std::string GetValue(engine::Label* l, const std::string&) override { return l->text; }
};

}  // namespace

void WidgetMapper::RegisterOperators() {
    // Registering replaces an earlier operator for the same pair, so without this flag each new
    // mapper would overwrite operators set since the first.
    static std::once_flag once;
    std::call_once(once, [] {
        // Lookup compares exact types: a label's colour is reached as Widget with Color, while
        // asking for Label with Color finds no operator.
        SetValueOperator<engine::Widget, engine::Color>(std::make_shared<ColorOp>());
        SetValueOperator<engine::Widget, bool>(std::make_shared<EnableOp>());
        SetValueOperator<engine::Sprite, std::string>(std::make_shared<SpriteNameOp>());
        SetValueOperator<engine::Label, std::string>(std::make_shared<LabelTextOp>());
    });
}

void AbsViewModel::OnCreate() {
    if (const engine::TypeInfo* type = engine::TypeRegistry::Get().OfObject(*this)) {
        for (const engine::FieldInfo* field : type->Fields()) (void)field;
    }
}
