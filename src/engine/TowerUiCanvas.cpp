/*
 * Owns a tree of interface elements, lays it out and answers questions about the result. SetWindow
 * derives the scale from window, safe area and reference resolution; Layout then walks the tree
 * from the root and stores in each element it reaches a rectangle in layout units, one in window
 * pixels and a clip. HitTest and ShownCentre read those stored values, so Layout must run after a
 * change before their answers are current. Templates are kept outside the tree and enter it as
 * deep copies.
 */
#include "engine/TowerUiCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/TowerScreenCoords.h"

namespace {
// Copies every field of an element but its tree links and layout results.
void CopyElementFields(const TowerUiElement& from, TowerUiElement& to) {
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.offset = from.offset;
    to.size = from.size;
    to.isVisible = from.isVisible;
    to.alpha = from.alpha;
    to.clipsChildren = from.clipsChildren;
    to.blocksPointer = from.blocksPointer;
    to.rect = from.rect;
    to.image = from.image;
    to.text = from.text;
    to.button = from.button;
    to.toggle = from.toggle;
    to.scroll = from.scroll;
    // These pointers lead into the source's tree. The copy starts without them, and LayoutChildren
    // looks them up again by path.
    if (to.scroll) {
        to.scroll->viewport = nullptr;
        to.scroll->content = nullptr;
    }
    to.stack = from.stack;
    to.polyline = from.polyline;
}
}  // namespace

std::unique_ptr<TowerUiElement> TowerUiCloneElement(const TowerUiElement& element) {
    auto copy = std::make_unique<TowerUiElement>(element.name, element.kind);
    CopyElementFields(element, *copy);
    // Children are copied in order, which keeps the order of drawing and hit testing.
    for (const auto& child : element.Children()) {
        copy->AddChild(TowerUiCloneElement(*child));
    }
    return copy;
}

TowerUiCanvas::TowerUiCanvas(TowerVec2 referenceResolution)
    : root(std::make_unique<TowerUiElement>("", TowerUiElementKind::CONTAINER)) {
    // The first call computes a scale from the default window; the second makes the window as
    // large as the reference, so a canvas with a whole-number reference starts at scale 1.
    SetReferenceResolution(referenceResolution);
    SetWindow({static_cast<int>(reference.x), static_cast<int>(reference.y)});
}

void TowerUiCanvas::SetReferenceResolution(TowerVec2 r) {
    // At least 1 on each axis, because SetWindow divides by both.
    reference = {std::max(r.x, 1.0f), std::max(r.y, 1.0f)};
    SetWindow(window, safeArea);
}

void TowerUiCanvas::SetWindow(TowerSize pixels) {
    SetWindow(pixels, {0.0f, 0.0f, static_cast<float>(pixels.w), static_cast<float>(pixels.h)});
}

void TowerUiCanvas::SetWindow(TowerSize pixels, const TowerRect& safe) {
    window = pixels;
    safeArea = safe;
    // The tighter axis decides. A safe area of 1080 by 2400 with a 540 by 960 reference gives
    // min(2, 2.5) = 2, and Layout then makes the root 540 by 1200 units.
    const float fit = std::min(safeArea.w / reference.x, safeArea.h / reference.y);
    // A zero-size or minimised window keeps the layout finite: everything collapses to a point.
    scale = fit > 0.0f && std::isfinite(fit) ? fit : 1e-3f;
}

TowerRect TowerUiCanvas::ToWindow(const TowerRect& r) const {
    return {safeArea.x + r.x * scale, safeArea.y + r.y * scale, r.w * scale, r.h * scale};
}

void TowerUiCanvas::Layout() {
    // The root covers the whole safe area, which may be wider or taller than the reference.
    const TowerRect rootRect{0.0f, 0.0f, safeArea.w / scale, safeArea.h / scale};
    root->layoutRect = rootRect;
    root->windowRect = ToWindow(rootRect);
    // The clip is the whole window, not the safe area, so elements reaching beyond the safe area
    // still show and take the pointer.
    root->windowClip = {0.0f, 0.0f, static_cast<float>(window.w), static_cast<float>(window.h)};
    LayoutChildren(*root, root->windowClip);
}

// Anchors are fractions of the parent, and size is added to the span between them. In a parent 540
// wide at x 0, anchors 0 and 1 with size -40 give a width of 500; with pivot 0.5 and no offset,
// the left edge is 270 - 250 = 20.
void TowerUiCanvas::LayoutElement(TowerUiElement& e, const TowerRect& parentRect, const TowerRect& clip) {
    const TowerVec2 a0{parentRect.x + e.anchorMin.x * parentRect.w,
                       parentRect.y + e.anchorMin.y * parentRect.h};
    const TowerVec2 a1{parentRect.x + e.anchorMax.x * parentRect.w,
                       parentRect.y + e.anchorMax.y * parentRect.h};
    const float w = std::max(0.0f, (a1.x - a0.x) + e.size.x);
    const float h = std::max(0.0f, (a1.y - a0.y) + e.size.y);
    // The pivot picks both the point between the anchors and the point of the element laid on it.
    // This local hides the member of the same name.
    const TowerVec2 reference{a0.x + (a1.x - a0.x) * e.pivot.x, a0.y + (a1.y - a0.y) * e.pivot.y};
    const TowerVec2 pivotPoint = reference + e.offset;
    TowerRect r{pivotPoint.x - e.pivot.x * w, pivotPoint.y - e.pivot.y * h, w, h};
    // Only the content itself is shifted; its descendants follow because they are placed from its
    // rectangle.
    if (e.scrollOwner != nullptr) {
        r.x -= e.scrollOwner->scroll->offset.x;
        r.y -= e.scrollOwner->scroll->offset.y;
    }
    e.layoutRect = r;
    e.windowRect = ToWindow(r);
    e.windowClip = clip;
    LayoutChildren(e, clip);
}

void TowerUiCanvas::LayoutChildren(TowerUiElement& e, const TowerRect& clip) {
    const TowerRect childClip = e.clipsChildren ? clip.Intersection(e.windowRect) : clip;
    if (e.scroll) {
        // Find the viewport and content by path and mark them, so they clip and move.
        e.scroll->viewport = e.FindPath(e.scroll->viewportPath);
        e.scroll->content = e.FindPath(e.scroll->contentPath);
        if (e.scroll->viewport != nullptr) {
            e.scroll->viewport->clipsChildren = true;
        }
        if (e.scroll->content != nullptr) {
            e.scroll->content->scrollOwner = &e;
        }
    }
    if (!e.stack) {
        for (const auto& child : e.Children()) {
            LayoutElement(*child, e.layoutRect, childClip);
        }
    } else {
        const TowerUiStack& s = *e.stack;
        // Adds up the length along the stack. With padding 10, spacing 5 and children of 20 and
        // 30, the loop reaches 70; the closing line adds 10 and takes back the last spacing,
        // giving 75. Without visible children only the two paddings remain.
        float needed = s.padding;
        for (const auto& child : e.Children()) {
            if (child->isVisible) {
                needed += (s.isVertical ? child->size.y : child->size.x) + s.spacing;
            }
        }
        needed += s.padding - (needed > s.padding ? s.spacing : 0.0f);
        // Only the results of this pass change; the element's own size stays as set.
        if (s.fitsContent) {
            // The element keeps its top (or left) edge and grows or shrinks to what its children need.
            if (s.isVertical) {
                e.layoutRect.h = needed;
            } else {
                e.layoutRect.w = needed;
            }
            e.windowRect = ToWindow(e.layoutRect);
        }
        float cursor = s.padding;
        for (const auto& child : e.Children()) {
            // A hidden child takes no slot and keeps the rectangles of its last layout.
            if (!child->isVisible) {
                continue;
            }
            // Each child gets a slot along the stack; across it, its own anchors place it.
            TowerRect slot = e.layoutRect;
            if (s.isVertical) {
                slot = {e.layoutRect.x + s.padding, e.layoutRect.y + cursor,
                        e.layoutRect.w - 2.0f * s.padding, child->size.y};
                cursor += child->size.y + s.spacing;
            } else {
                slot = {e.layoutRect.x + cursor, e.layoutRect.y + s.padding, child->size.x,
                        e.layoutRect.h - 2.0f * s.padding};
                cursor += child->size.x + s.spacing;
            }
            TowerUiElement& c = *child;
            // LayoutElement reads these fields from the element, so they are overwritten for the
            // call and put back after it. Otherwise the next pass would find a size of 0 along the
            // stack and give the child no room.
            const TowerVec2 keepMin = c.anchorMin;
            const TowerVec2 keepMax = c.anchorMax;
            const TowerVec2 keepSize = c.size;
            // Along the stack the slot decides; across it the child's anchors do.
            if (s.isVertical) {
                c.anchorMin.y = 0.0f;
                c.anchorMax.y = 1.0f;
                c.size.y = 0.0f;
            } else {
                c.anchorMin.x = 0.0f;
                c.anchorMax.x = 1.0f;
                c.size.x = 0.0f;
            }
            LayoutElement(c, slot, childClip);
            c.anchorMin = keepMin;
            c.anchorMax = keepMax;
            c.size = keepSize;
        }
    }
    // Comes last because it needs this pass's rectangles of both elements. Content 1200 high in a
    // view of 800 can scroll by 400; content that fits gives 0. The current offset is not clamped
    // here.
    if (e.scroll && e.scroll->viewport != nullptr && e.scroll->content != nullptr) {
        const TowerRect& view = e.scroll->viewport->layoutRect;
        const TowerRect& content = e.scroll->content->layoutRect;
        e.scroll->maxOffset = {e.scroll->isHorizontal ? std::max(0.0f, content.w - view.w) : 0.0f,
                               e.scroll->isVertical ? std::max(0.0f, content.h - view.h) : 0.0f};
    }
}

TowerUiElement* TowerUiCanvas::HitTest(TowerVec2 windowPoint) const {
    return HitTestElement(*root, windowPoint);
}

// A hidden element excludes its whole subtree. The children are asked whether or not the point
// lies in the parent, so a child that sticks out can be hit as long as its clip allows it.
TowerUiElement* TowerUiCanvas::HitTestElement(TowerUiElement& e, TowerVec2 p) const {
    if (!e.isVisible) {
        return nullptr;
    }
    // Later children are drawn on top, so they are asked first.
    const auto& children = e.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (TowerUiElement* hit = HitTestElement(**it, p)) {
            return hit;
        }
    }
    // The root never counts as a hit, so a point over empty space gives nullptr.
    if (&e != root.get() && e.BlocksPointer() && e.windowRect.Contains(p) && e.windowClip.Contains(p)) {
        return &e;
    }
    return nullptr;
}

bool TowerUiCanvas::IsPointerOverLayout(TowerVec2 screenPoint) const {
    // Touches count y from the bottom and the layout from the top, so the window height is needed
    // to convert.
    return HitTest(TowerScreenCoords::ScreenToWindow(screenPoint, static_cast<float>(window.h))) != nullptr;
}

void TowerUiCanvas::AddTemplate(std::string name, std::unique_ptr<TowerUiElement> element) {
    // A second template under the same name replaces and destroys the first.
    templates[std::move(name)] = std::move(element);
}

bool TowerUiCanvas::HasTemplate(std::string_view name) const {
    return templates.find(name) != templates.end();
}

// The parent owns the new element; the returned pointer is only for access. Its rectangles are not
// valid until the next Layout.
TowerUiElement* TowerUiCanvas::Instantiate(std::string_view templateName, TowerUiElement& parent,
                                           std::string childName) const {
    const auto it = templates.find(templateName);
    if (it == templates.end()) {
        return nullptr;
    }
    auto copy = TowerUiCloneElement(*it->second);
    copy->name = std::move(childName);
    return &parent.AddChild(std::move(copy));
}

std::string TowerUiCanvas::ShownText(const TowerUiElement& element) const {
    if (!element.text) {
        return {};
    }
    // Literal text wins over the key, so a text set at run time replaces the translated one. If
    // both are empty, the result is empty.
    if (!element.text->text.empty() || element.text->textKey.empty()) {
        return element.text->text;
    }
    return textResolver ? textResolver(element.text->textKey) : element.text->textKey;
}

void TowerUiCanvas::SendEvent(std::string_view eventName, TowerUiElement& element) const {
    // Calling an empty std::function would throw, so without a listener the event is dropped.
    if (eventListener && !eventName.empty()) {
        eventListener(eventName, element);
    }
}

std::optional<TowerVec2> TowerUiCanvas::ShownCentre(std::string_view path) const {
    const TowerUiElement* e = Find(path);
    if (e == nullptr || !e->IsVisibleInHierarchy()) {
        return std::nullopt;
    }
    // For a row from y 760 to 840 under a clip ending at 800, the visible part is 760 to 800 and
    // the result lies at 780; the row's own centre would sit on the edge of the clip.
    const TowerRect shown = e->windowRect.Intersection(e->windowClip);
    if (shown.IsEmpty()) {
        return std::nullopt;
    }
    // The centre of the part that shows, so a half-scrolled row is pressed where it can be seen.
    return shown.Centre();
}
