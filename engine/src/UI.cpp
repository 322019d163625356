#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Trace.h>
#include <ls/UI.h>

#include <algorithm>
#include <cmath>

namespace ls {

// Resolves target, component and operation at the moment of the call, so an action whose target
// has gone logs a warning and does nothing.
void UiAction::run() const {
    SceneObject* o = target.get();
    if (!o) {
        logWarning("UI action \"" + op + "\": its target is gone");
        return;
    }
    Component* c = nullptr;
    // A named component is used as given; without a name, the first component on the object whose
    // type or base type has the operation is taken.
    if (!component.empty()) c = o->getComponent(component);
    else
        for (auto& comp : o->components()) {
            const TypeInfo* t = comp->typeInfo();
            if (t && t->findOp(op)) {
                c = comp.get();
                break;
            }
        }
    if (!c) {
        logError("UI action: no component with operation \"" + op + "\" on " + o->path());
        return;
    }
    if (arg.kind == OpArg::Kind::Int) c->call(op, arg.i);
    else if (arg.kind == OpArg::Kind::String) c->call(op, arg.s);
    else c->call(op);
}

namespace {

const char* argText(OpArg::Kind k) {
    switch (k) {
    case OpArg::Kind::Int: return "an int";
    case OpArg::Kind::String: return "a string";
    case OpArg::Kind::None: break;
    }
    return "no argument";
}

// The operation an action will call, found the way run() finds it; FieldError when there is none.
void checkAction(const UiAction& a) {
    SceneObject* o = a.target.get();
    if (!o) return; // an action without a target only warns when it fires
    const OpInfo* info = nullptr;
    if (!a.component.empty()) {
        Component* c = o->getComponent(a.component);
        if (!c) throw FieldError("the action's target " + o->path() + " has no " + a.component);
        info = c->typeInfo() ? c->typeInfo()->findOp(a.op) : nullptr;
        if (!info) throw FieldError(a.component + " has no operation \"" + a.op + "\"");
    } else {
        for (const auto& comp : o->components()) {
            const TypeInfo* t = comp->typeInfo();
            if (t && (info = t->findOp(a.op))) break;
        }
        if (!info) throw FieldError("no component of " + o->path() + " has an operation \"" + a.op + "\"");
    }
    if (info->argKind != a.arg.kind)
        throw FieldError(std::string("operation \"") + a.op + "\" takes " + argText(info->argKind) + ", the action gives " +
                         argText(a.arg.kind));
}

} // namespace

void FieldCodec<UiAction>::read(UiAction& out, const Value& v, FieldContext& ctx) {
    if (!v.isObject()) throw FieldError("expected {\"target\": path, \"op\": name}, got " + v.dump());
    for (const auto& [k, x] : v.members())
        if (k != "target" && k != "op" && k != "component" && k != "arg") throw FieldError("unknown action key \"" + k + "\"");
    const Value* target = v.find("target");
    const Value* op = v.find("op");
    if (!target || !op || !op->isString()) throw FieldError("an action needs \"target\" and \"op\"");
    UiAction a;
    a.target = resolveObjectRef(*target, ctx);
    a.op = op->asString();
    if (const Value* c = v.find("component")) {
        if (!c->isString()) throw FieldError("\"component\" must be a type name");
        a.component = c->asString();
    }
    if (const Value* arg = v.find("arg")) {
        if (arg->isNumber()) a.arg = OpArg{OpArg::Kind::Int, toInteger<int>(arg->asNumber()), {}};
        else if (arg->isString()) a.arg = OpArg{OpArg::Kind::String, 0, arg->asString()};
        else throw FieldError("\"arg\" must be an int or a string");
    }
    checkAction(a);
    out = std::move(a);
}

Value FieldCodec<UiAction>::write(const UiAction& a) {
    Value v = Value::object();
    // A missing target is written as null, which resolveObjectRef reads back as no object.
    // Component and arg are left out when unset, matching the optional keys in read.
    v.set("target", a.target ? Value(a.target->path()) : Value());
    v.set("op", a.op);
    if (!a.component.empty()) v.set("component", a.component);
    if (a.arg.kind == OpArg::Kind::Int) v.set("arg", a.arg.i);
    if (a.arg.kind == OpArg::Kind::String) v.set("arg", a.arg.s);
    return v;
}

float Canvas::scaleFor(Vec2 screen, Vec2 reference) {
    // Matches width and height half and half (log average), like common engines.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Averaging logarithms gives the geometric mean of the two ratios. A 2560x720 screen against
    // 1280x720 gives lw = 1 and lh = 0, so the scale is 2^0.5 = 1.414. The check above keeps zero
    // sizes out of the division and the logarithm.
    const float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    return std::pow(2.0f, 0.5f * (lw + lh));
}

Vec4 RectTransform::canvasRect() const {
    const SceneObject* p = object().parent();
    RectTransform* prt = p ? p->getComponent<RectTransform>() : nullptr;
    return prt ? rectIn(prt->canvasRect()) : rootRect(object());
}

Vec4 RectTransform::rootRect(const SceneObject& o) {
    const Canvas* cv = o.getComponent<Canvas>();
    const Engine& e = o.engine();
    const float s = Canvas::scaleFor(e.screenSize(), cv ? cv->referenceResolution : Vec2(1280, 720));
    return Vec4(0, 0, e.screenSize().x / s, e.screenSize().y / s);
}

Vec4 RectTransform::rectIn(const Vec4& parent) const {
    const float ax0 = parent.x + parent.z * anchorMin.x, ay0 = parent.y + parent.w * anchorMin.y;
    const float ax1 = parent.x + parent.z * anchorMax.x, ay1 = parent.y + parent.w * anchorMax.y;
    const float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    // The pivot sits at the anchor reference point plus anchoredPosition.
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    const Vec3 s = object().localScale();
    const float sw = w * s.x, sh = h * s.y;
    return Vec4(px - sw * pivot.x, py - sh * pivot.y, sw, sh);
}

void Button::click() {
    if (!interactable) return;
    trace().event("click").str("object", object().path());
    object().engine().ui().setSelected(&object());
    // Both lists are copied because a callback may add or remove entries, which would invalidate
    // the iteration. Actions run before listeners here, the reverse of Slider::setValue.
    auto actions = onClick;
    auto fns = listeners;
    for (const auto& a : actions) a.run();
    for (const auto& f : fns) f();
}

void Slider::setValue(float v) {
    // The bounds are ordered first because std::clamp requires low <= high; a slider running from
    // 10 down to 0 therefore works too.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    // An unchanged value notifies nobody, which also ends the recursion when a listener sets the
    // same value again.
    if (v == value_) return;
    value_ = v;
    auto fns = listeners;
    // Passes the current value_, not v, so if one listener changes the slider the remaining ones
    // receive the newer value.
    for (const auto& f : fns) f(value_);
    // Copied only after the listeners have run, so changes they make to onValueChanged take effect
    // in this same call.
    auto actions = onValueChanged;
    for (const auto& a : actions) a.run();
}

namespace {

struct UiNode {
    SceneObject* obj;
    Vec4 rect;
};

// Every active UI element in draw order (back to front), canvases by sort order. The canvases
// come from the engine's list of them; each element's rectangle is laid out in its parent's
// as the walk goes down (what RectTransform::canvasRect works out from the element up).
void collect(Engine& e, std::vector<UiNode>& out) {
    std::vector<Canvas*> canvases;
    for (Component* c : e.componentsOfKind(KindCanvas))
        if (c->isActiveAndEnabled()) canvases.push_back(static_cast<Canvas*>(c));
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    struct Visit {
        SceneObject* obj;
        const RectTransform* parentRt; // null: the element is laid out as a root
        Vec4 parentRect;
    };
    std::vector<Visit> stack;
    for (Canvas* cv : canvases) {
        SceneObject* root = &cv->object();
        stack.clear();
        stack.push_back({root, nullptr, Vec4(0)});
        // Pre-order, children in order.
        while (!stack.empty()) {
            const Visit v = stack.back();
            stack.pop_back();
            SceneObject* o = v.obj;
            if (!o->activeSelf() || o->isDestroyed()) continue;
            const Canvas* nested = o == root ? nullptr : o->getComponent<Canvas>();
            if (nested && nested->isActiveAndEnabled()) continue; // a nested canvas draws itself and its elements
            const RectTransform* rt = o->getComponent<RectTransform>();
            Vec4 rect(0);
            if (rt) rect = o == root ? rt->canvasRect() : v.parentRt ? rt->rectIn(v.parentRect) : RectTransform::rootRect(*o);
            if (rt) out.push_back({o, rect}); // (under a disabled nested canvas: an element like any other)
            for (size_t i = o->childCount(); i-- > 0;) stack.push_back({o->child(i), rt, rect});
        }
    }
}

// Edges count as inside on all four sides, so two touching rectangles both contain their shared
// border and the hit order decides.
bool inside(const Vec4& r, Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w; }

template <class T>
T* upTo(SceneObject* o) {
    // Begins with o itself, then climbs. A disabled component doesn't stop the search, so an
    // enabled one further up can still answer. This lets a press on a button's label reach the
    // button.
    for (; o; o = o->parent())
        if (T* t = o->getComponent<T>())
            if (t->enabled()) return t;
    return nullptr;
}

} // namespace

float UiSystem::scale() const { return Canvas::scaleFor(engine_.screenSize(), Vec2(1280, 720)); }

SceneObject* UiSystem::hit(Vec2 screenPos) const {
    std::vector<UiNode> nodes;
    collect(engine_, nodes);
    // Pointer positions are in screen pixels, while the rectangles from collect are in canvas
    // units.
    const Vec2 p = screenPos / scale();
    for (size_t i = nodes.size(); i-- > 0;) {
        SceneObject* o = nodes[i].obj;
        bool target = false;
        if (auto* img = o->getComponent<Image>()) target = img->enabled() && img->raycastTarget;
        if (auto* txt = o->getComponent<Text>()) target = target || (txt->enabled() && txt->raycastTarget);
        // An interactive component makes its object a target even without an Image or Text that
        // accepts the pointer.
        if (!target && (o->getComponent<Button>() || o->getComponent<PointerTrigger>() || o->getComponent<Slider>())) target = true;
        if (target && inside(nodes[i].rect, p)) return o;
    }
    return nullptr;
}

void UiSystem::routePointer() {
    const Input& in = engine_.input();
    if (in.pointerDown()) {
        SceneObject* h = hit(in.pointerDownPosition());
        pressedObj_ = h;
        if (h) {
            // One press can serve several components: the nearest button, slider and trigger above
            // the hit object are looked up independently. A button that isn't interactable doesn't
            // show as pressed.
            if (auto* b = upTo<Button>(h)) b->pressed = b->interactable;
            if (auto* s = upTo<Slider>(h); s && s->interactable) dragSlider_ = s;
            if (auto* pt = upTo<PointerTrigger>(h)) {
                trace().event("pointer_down").str("object", pt->object().path());
                auto actions = pt->onPointerDown;
                auto fns = pt->downListeners;
                for (const auto& a : actions) a.run();
                for (const auto& f : fns) f();
            }
        }
    }
    // Also runs in the frame of the press itself, so the slider jumps to the pointer at once, and
    // in the frame of release, so the final position counts. It stays captured when the pointer
    // leaves its rectangle.
    if (Slider* s = dragSlider_.get(); s && (in.pointerHeld() || in.pointerDown() || in.pointerUp())) {
        if (auto* rt = s->object().getComponent<RectTransform>()) {
            const Vec4 r = rt->canvasRect();
            const float x = in.pointerPosition().x / scale();
            // With the rectangle at x = 100 and width 200, a pointer at x = 150 gives f = 0.25,
            // which on a range of 0 to 10 sets 2.5. Positions beyond the ends clamp to them, and a
            // width of zero gives minValue.
            const float f = r.z > 0 ? std::clamp((x - r.x) / r.z, 0.0f, 1.0f) : 0.0f;
            s->setValue(s->minValue + (s->maxValue - s->minValue) * f);
        }
    }
    if (in.pointerUp()) {
        SceneObject* pressed = pressedObj_.get();
        SceneObject* h = hit(in.pointerPosition());
        if (pressed) {
            // The release goes to the trigger of the object that was pressed, wherever the pointer
            // is now, so each press it saw can be paired with a release.
            if (auto* pt = upTo<PointerTrigger>(pressed)) {
                auto actions = pt->onPointerUp;
                auto fns = pt->upListeners;
                for (const auto& a : actions) a.run();
                for (const auto& f : fns) f();
            }
            // Looked up after the up callbacks, since they may have disabled the button or changed
            // the hierarchy.
            Button* b = upTo<Button>(pressed);
            if (b) b->pressed = false;
            // A click needs press and release on the same button, though not on the same child:
            // pressing its label and releasing on its background counts. Dragging off before
            // release cancels it.
            if (b && h && upTo<Button>(h) == b && b->isActiveAndEnabled()) b->click();
            else if (h == pressed) selected_ = pressed;
        }
        pressedObj_.reset();
        dragSlider_.reset();
    }
}

// Clicks from code without a pointer position or hit test, so an element covered by another can
// still be clicked. obj may be a child of the button; the result tells whether a usable button was
// found.
bool UiSystem::click(SceneObject* obj) {
    Button* b = obj ? upTo<Button>(obj) : nullptr;
    if (!b || !b->isActiveAndEnabled() || !b->interactable) return false;
    b->click();
    return true;
}

void UiSystem::buildDrawList(std::vector<UiDrawItem>& out) const {
    std::vector<UiNode> nodes;
    collect(engine_, nodes);
    for (const UiNode& n : nodes) {
        if (auto* img = n.obj->getComponent<Image>(); img && img->enabled()) {
            UiDrawItem it;
            it.kind = UiDrawItem::Kind::Image;
            it.x = n.rect.x;
            it.y = n.rect.y;
            it.w = n.rect.z;
            it.h = n.rect.w;
            it.color = img->color;
            if (auto* b = n.obj->getComponent<Button>(); b && b->pressed) {
                it.color.r *= 0.78f;
                it.color.g *= 0.78f;
                it.color.b *= 0.78f;
            }
            if (auto* b = n.obj->getComponent<Button>(); b && !b->interactable) it.color.a *= 0.5f;
            it.sprite = img->sprite;
            it.renderTexture = img->renderTexture;
            it.fillAmount = img->filled ? std::clamp(img->fillAmount, 0.0f, 1.0f) : 1.0f;
            it.preserveAspect = img->preserveAspect;
            out.push_back(std::move(it));
        }
        if (auto* txt = n.obj->getComponent<Text>(); txt && txt->enabled() && !txt->text.empty()) {
            UiDrawItem it;
            it.kind = UiDrawItem::Kind::Text;
            it.x = n.rect.x;
            it.y = n.rect.y;
            it.w = n.rect.z;
            it.h = n.rect.w;
            it.color = txt->color;
            it.text = txt->text;
            it.fontSize = txt->fontSize;
            it.align = txt->alignment;
            out.push_back(std::move(it));
        }
    }
}

template <>
struct EnumNames<TextAlign> {
    static std::vector<std::string_view> names() { return {"Left", "Center", "Right"}; }
};

void registerUiComponents() {
    auto& r = registry();
    r.add<Canvas>("Canvas").field("referenceResolution", &Canvas::referenceResolution).field("sortOrder", &Canvas::sortOrder);
    r.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
    r.add<Image>("Image")
        .field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .field("renderTexture", &Image::renderTexture)
        .field("filled", &Image::filled)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect)
        .field("raycastTarget", &Image::raycastTarget);
    r.add<Text>("Text")
        .field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("raycastTarget", &Text::raycastTarget);
    r.add<Button>("Button").field("interactable", &Button::interactable).field("onClick", &Button::onClick).op("click", &Button::click);
    r.add<Slider>("Slider")
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("interactable", &Slider::interactable)
        .field("onValueChanged", &Slider::onValueChanged)
        .property<float>(
            "value", [](const Slider& s) { return s.value(); }, [](Slider& s, const float& v) { s.serializedValue(v); });
    r.add<PointerTrigger>("PointerTrigger")
        .field("onPointerDown", &PointerTrigger::onPointerDown)
        .field("onPointerUp", &PointerTrigger::onPointerUp);
}

} // namespace ls
