#pragma once
// UI model: a screen-space canvas with a 1280x720 reference resolution scaled to the window,
// rect transforms, text, images, buttons, sliders and pointer triggers. The topmost element
// under the pointer gets pointer-down, pointer-up and click.
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/RenderTypes.h>
#include <ls/TypeRegistry.h>

#include <functional>
#include <string>
#include <vector>

namespace ls {

// An operation to call: a component type on an object (first registered component with the
// operation when type is empty), with an optional int or string argument.
struct UiAction {
    Ref<SceneObject> target;
    std::string component;
    std::string op;
    OpArg arg;
    void run() const;
};

template <>
struct FieldCodec<UiAction> {
    static void read(UiAction& out, const Value& v, FieldContext& ctx);
    static Value write(const UiAction& a);
};

class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    int sortOrder = 0;
    // Canvas size in canvas pixels and the canvas->screen scale for a screen size.
    static float scaleFor(Vec2 screen, Vec2 reference);
};
template <>
struct ComponentKindOf<Canvas> {
    static constexpr uint16_t value = KindCanvas;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    // Rectangle in canvas pixels (x, y bottom-left; z, w size), from the parent rects.
    Vec4 canvasRect() const;
    // The rectangle inside a parent's rectangle (canvas pixels).
    Vec4 rectIn(const Vec4& parent) const;
    // The rectangle of an element whose parent has no rect: the whole canvas.
    static Vec4 rootRect(const SceneObject& obj);
};
template <>
struct ComponentKindOf<RectTransform> {
    static constexpr uint16_t value = KindRectTransform;
};

class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    std::string sprite;
    std::string renderTexture; // shows a camera's render texture instead of a sprite
    bool filled = false;
    float fillAmount = 1;
    bool preserveAspect = false;
    bool raycastTarget = true;
};
template <>
struct ComponentKindOf<Image> {
    static constexpr uint16_t value = KindImage;
};

class Text : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float fontSize = 28;
    TextAlign alignment = TextAlign::Center;
    bool raycastTarget = false;
};
template <>
struct ComponentKindOf<Text> {
    static constexpr uint16_t value = KindText;
};

class Button : public Component {
public:
    bool interactable = true;
    std::vector<UiAction> onClick;
    std::vector<std::function<void()>> listeners;
    bool pressed = false; // pointer went down on it and is held
    void click();
};
template <>
struct ComponentKindOf<Button> {
    static constexpr uint16_t value = KindButton;
};

class Slider : public Component {
public:
    float minValue = 0, maxValue = 1;
    bool interactable = true;
    std::vector<UiAction> onValueChanged; // int/string args ignored; read value
    std::vector<std::function<void(float)>> listeners;
    float value() const { return value_; }
    // Clamped to [min, max]; notifies when it changed.
    void setValue(float v);
    void serializedValue(float v) { value_ = v; }

private:
    float value_ = 0;
};
template <>
struct ComponentKindOf<Slider> {
    static constexpr uint16_t value = KindSlider;
};

// Calls operations when the pointer goes down or up on this element (the touch pad).
class PointerTrigger : public Component {
public:
    std::vector<UiAction> onPointerDown;
    std::vector<UiAction> onPointerUp;
    std::vector<std::function<void()>> downListeners;
    std::vector<std::function<void()>> upListeners;
};
template <>
struct ComponentKindOf<PointerTrigger> {
    static constexpr uint16_t value = KindPointerTrigger;
};

class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    // Routes this frame's pointer to the topmost element (called in the input stage).
    void routePointer();
    // The element the pointer is over (topmost raycast target), or null.
    SceneObject* hit(Vec2 screenPos) const;
    // The last clicked object.
    SceneObject* selected() const { return selected_.get(); }
    void setSelected(SceneObject* o) { selected_ = o; }
    // Clicks the button on obj (or its nearest ancestor with one) as a pointer would.
    bool click(SceneObject* obj);
    // Screen pixels -> canvas pixels of the canvas that contains obj.
    float scale() const;
    void buildDrawList(std::vector<UiDrawItem>& out) const;

private:
    Engine& engine_;
    Ref<SceneObject> selected_;
    Ref<SceneObject> pressedObj_;
    Ref<Slider> dragSlider_;
};

void registerUiComponents();

} // namespace ls
