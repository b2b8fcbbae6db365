#pragma once
// The base of everything on the display list: transform, visibility, bounds, hit tests and event routing.
// Display objects are shared (create them with rt::make<T>(...)); a parent owns its children and
// parent() is a plain back pointer.
#include <memory>
#include <optional>
#include <string>

#include "rt/EventDispatcher.h"
#include "rt/Filters.h"
#include "rt/Geometry.h"

struct _cairo;  // cairo_t, for objects that draw their own content

namespace rt {

class DisplayObjectContainer;
class Graphics;
class Stage;
class Player;
class Domain;

// What ends a drag. The pointer is the only input a classroom board has, so no drag may need another.
enum class DragEnd {
    Release,  // a drag made by a press: it ends at the button's release, wherever the pointer is then
    Stop,     // a clip that stands in for the pointer: it follows until stopDrag or another drag
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage when this object is on the display list, else null.
    Stage* stage() const;
    // The topmost container of this object's tree below the stage (a loaded movie's root sits under its
    // loader).
    DisplayObject* root();
    // The domain that was running when this object was made (its movie's).
    const std::shared_ptr<Domain>& domain() const { return domain_; }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    // Degrees, normalised to (-180, 180].
    double rotation() const { return rotation_; }
    void setRotation(double deg);
    double alpha() const { return alpha_; }
    void setAlpha(double a);
    bool visible() const { return visible_; }
    virtual void setVisible(bool v);

    // Bounds in the parent's space (own transform applied when there is no parent).
    double width() const;
    double height() const;
    // Sets scaleX (scaleY) so the unscaled width (height) shows at `w`; nothing happens for empty content.
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // The local transform from x, y, scale and rotation.
    Matrix matrix() const;
    void setMatrix(const Matrix& m);
    // Local to the root of this tree (the stage when on the display list).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Bounds of this object in the coordinates of `space` (null: its own coordinates).
    Rect getBounds(const DisplayObject* space) const;

    // Overlap with a positive area of the two objects' stage bounds; false unless both are on the display
    // list.
    bool hitTestObject(const DisplayObject& other) const;
    // Stage point inside the stage bounding box, or on the visible content when shapeFlag is set.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

    // Pointer position in this object's coordinates.
    double mouseX() const;
    double mouseY() const;

    // Colour transform, assigned and read by value.
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);

    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> m);
    bool isMask() const { return maskUsers_ > 0; }

    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList f);
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool on);
    // Objects whose content is costly to draw and rarely changes (text) ask the renderer to keep it.
    virtual bool cachesContent() const { return false; }

    // Pointer settings. Non-interactive objects (shapes, bitmaps, video) are never targets themselves.
    virtual bool isInteractive() const { return true; }
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool on) { mouseEnabled_ = on; }
    // Neither it nor anything inside it takes a press: presses go to what lies beneath.
    void takeNoPresses();
    // It takes the pointer anywhere inside it as its own: nothing inside it is the target of a press, a
    // release, or the pointer coming over or leaving.
    void takePressesAsWhole();
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool on) { buttonMode_ = on; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool on) { useHandCursor_ = on; }
    // Whether the pointer over this object shows a hand.
    virtual bool showsHandCursor() const { return buttonMode_ && useHandCursor_; }

    // Dragging this object with the pointer (one drag at a time, see Player).
    void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt,
                   DragEnd end = DragEnd::Release);
    void stopDrag();
    // The release of the press under way reaches this object wherever it lands (see Player).
    void captureRelease();
    // How many presses the player had delivered when this object last came onto the stage: the presses
    // after that number found it there.
    std::uint64_t stagedAfterPresses() const { return stagedAfterPresses_; }

    // Shows it above all its siblings (nothing without a parent).
    void bringToTop();

    // Changes whenever something that affects how this object looks changes (used by caches).
    std::uint64_t renderVersion() const { return renderVersion_; }
    // What changed: the object's own look (its graphics, pixels, text, filters), its list of children, or
    // only where and how its picture is put (its transform, alpha, visibility, colour transform or mask).
    enum class Change { Content, Children, Placement };
    void markChanged(Change change = Change::Content);
    // When something last changed how this object looks: stamps of one counter that every change moves on.
    // The subtree stamp covers the object and everything below it, and is carried up to every ancestor, so
    // an unchanged stamp means an unchanged subtree without a look at it; the content stamp leaves out the
    // object's own placement; the own stamp covers only its own look.
    std::uint64_t subtreeStamp() const { return subtreeStamp_; }
    std::uint64_t contentStamp() const { return contentStamp_; }
    std::uint64_t ownStamp() const { return ownStamp_; }
    // Looks that change with nothing telling their object (a video's next picture, a mask seen through
    // from elsewhere) are looked at here, and their objects marked changed: renderers call it before
    // they compare stamps.
    static void noteUnannouncedChanges();
    // A kind of object defined elsewhere whose look changes that way (the video surface) adds how to mark
    // its objects changed, once, from the initialiser of a constant in its own source file. Returns true.
    static bool registerUnannouncedChanges(void (*note)());

    // What kind of object this is, without a type test.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    // The vector graphics the object draws itself (shapes and sprites), or null.
    virtual const Graphics* vectorGraphics() const { return nullptr; }

    // --- overridable content hooks --------------------------------------------------------------
    // Bounds of the object's own content (not its children) in local space; false when there is none.
    virtual bool contentBounds(Rect& out) const;
    // Whether the object's own content covers a local point.
    virtual bool hitContent(Point) const { return false; }
    // Draws the object's own content in local coordinates (bitmaps, text, video, buttons override it; the
    // renderer draws vector graphics, children, transforms, alpha, masks and filters itself).
    virtual void drawContent(_cairo* cr) const { (void)cr; }

    // Expands `bb` by this object's bounds seen through `toSpace` (which maps local coordinates).
    virtual void collectBounds(const Matrix& toSpace, BoundsBuilder& bb) const;
    // Geometric hit on visible content of this object and its visible descendants, honouring masks.
    virtual bool hitsVisibleContent(Point stage) const;
    // Whether this object's content or any descendant's covers a stage point, shown or not (masks).
    bool coversPoint(Point stage) const;
    // Called right after this object's added-to-stage or removed-from-stage event (the latter while it is
    // still on the stage).
    virtual void onStageChanged(bool added) { (void)added; }
    // Movie clips: advanced by the frame loop.
    virtual bool isTimeline() const { return false; }
    // How many clips in this subtree the frame loop must step (playing clips with frames to go to, clips
    // with a first frame action still to run): a subtree with none is passed over.
    int tickingBelow() const { return tickingBelow_; }
    // Objects that take keyboard focus when pressed (input text fields).
    virtual bool acceptsFocus() const { return false; }

  protected:
    void appendBubbleRoute(std::vector<std::shared_ptr<EventDispatcher>>& route) override;
    std::shared_ptr<EventDispatcher> selfReference() override;
    void listenerAdded(const std::string& type) override;

    // Timeline hooks of the frame loop (movie clips override them).
    friend class Player;
    virtual void advanceFrame() {}
    virtual void runFrameAction() {}
    // This object itself ticks, or ticks no more (see tickingBelow).
    void setTicking(bool on);
    // Keyboard and text input while this object has the focus (text fields override them).
    virtual void onKeyDown(const KeyboardEvent&) {}
    virtual void onTextInput(const std::string&) {}
    virtual void onComposition(const std::string&, int) {}
    virtual void onFocusChanged(bool) {}
    // Pointer events that reach this object as their target, before its listeners hear them (a button's
    // looks follow the pointer without a listener of its own).
    virtual void onPointerEvent(const MouseEvent&) {}

    friend class DisplayObjectContainer;
    friend void notifyStageChange(DisplayObject& obj, bool added);

  private:
    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;
    int indexInParent_ = -1;  // kept by the parent
    std::shared_ptr<Domain> domain_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    double rotationCos_ = 1, rotationSin_ = 0;  // of rotation_, worked out when it is set
    std::uint64_t subtreeStamp_ = 0, contentStamp_ = 0, ownStamp_ = 0;
    std::uint64_t maskSeen_ = 0;  // how the mask looked when last noted
    int tickingBelow_ = 0;
    std::uint64_t stagedAfterPresses_ = 0;
    bool ticking_ = false;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
    bool cacheAsBitmap_ = false;
    int maskUsers_ = 0;
    ColorTransform colorTransform_;
    std::shared_ptr<DisplayObject> mask_;
    FilterList filters_;
    std::uint64_t renderVersion_ = 1;
};

// Creates a display object (or any shared runtime object) owned by a shared pointer.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace rt
