/*
 * Keeps world objects in reusable slots and links them into trees by handles, each a slot index
 * with a generation. Create raises the slot's generation, so handles to its former object no
 * longer match and IsValid and Find reject them. A parent's children list and a child's parent
 * handle describe the same link and must change together, which Create, Detach and SetParent see
 * to. World position and scale are not stored but worked out along the parent chain on each call.
 */
#include "engine/TowerScene.h"

#include <algorithm>

TowerSceneHandle TowerScene::Create(std::string_view name, TowerSceneHandle parent) {
    std::uint32_t index = 0;
    // The slot freed last is reused first. If slot 0 held generation 1, its next object gets
    // generation 2, and old handles to it stay stale.
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    // This reference holds only while slots does not grow, so nothing below may add a slot.
    Slot& slot = slots[index];
    // Generations start at 1 and skip 0 when they wrap, so an empty handle never matches.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.isAlive = true;
    slot.object = TowerSceneObject{};
    slot.object.name = std::string(name);
    // Slot order says nothing about age once slots are reused; the serial keeps the creation
    // order, which drawing uses to break ties in depth.
    slot.object.serial = nextSerial++;
    ++liveCount;
    const TowerSceneHandle handle{index, slot.generation};
    // With an empty or stale parent the object is still created, as a root.
    if (IsValid(parent)) {
        slot.object.parent = parent;
        Find(parent)->children.push_back(handle);
    }
    return handle;
}

void TowerScene::Destroy(TowerSceneHandle handle) {
    if (!IsValid(handle)) {
        return;
    }
    // Only the top object needs unlinking from a surviving parent; its descendants go together
    // with their parents.
    Detach(handle);
    DestroyRecursive(handle);
}

void TowerScene::DestroyRecursive(TowerSceneHandle handle) {
    // Children are destroyed first; the list is copied because listeners may look around.
    const std::vector<TowerSceneHandle> children = Find(handle)->children;
    for (const auto child : children) {
        // The listener may have destroyed this sibling while an earlier one was going.
        if (IsValid(child)) {
            DestroyRecursive(child);
        }
    }
    // Looked up only after the children are gone, because a listener that creates objects can make
    // slots reallocate.
    Slot& slot = slots[handle.index];
    slot.isAlive = false;
    slot.object = TowerSceneObject{};
    freeSlots.push_back(handle.index);
    --liveCount;
    // Called when the slot is already free, so the listener gets a handle that Find no longer
    // resolves and can use it only as a key.
    if (onDestroy) {
        onDestroy(handle);
    }
}

void TowerScene::Clear() {
    // Works on a snapshot and starts from roots only; a child met before its parent is skipped and
    // goes when the parent does.
    for (const auto handle : LiveHandles()) {
        // A parent destroyed earlier in this loop took its children with it.
        if (IsValid(handle) && !IsValid(Find(handle)->parent)) {
            DestroyRecursive(handle);
        }
    }
}

bool TowerScene::IsValid(TowerSceneHandle handle) const {
    return !handle.IsEmpty() && handle.index < slots.size() && slots[handle.index].isAlive &&
           slots[handle.index].generation == handle.generation;
}

TowerSceneObject* TowerScene::Find(TowerSceneHandle handle) {
    return IsValid(handle) ? &slots[handle.index].object : nullptr;
}

const TowerSceneObject* TowerScene::Find(TowerSceneHandle handle) const {
    return IsValid(handle) ? &slots[handle.index].object : nullptr;
}

// The child must be valid, since its object is used without a null check. A root passes through
// unchanged.
void TowerScene::Detach(TowerSceneHandle child) {
    TowerSceneObject* object = Find(child);
    if (TowerSceneObject* parent = Find(object->parent)) {
        std::erase(parent->children, child);
    }
    object->parent = {};
}

// An object counts as its own ancestor, which lets SetParent refuse to attach an object to itself
// as well as below its own descendants. Without that the walks up the parent chain would never
// end.
bool TowerScene::IsAncestor(TowerSceneHandle maybeAncestor, TowerSceneHandle of) const {
    for (TowerSceneHandle h = of; IsValid(h); h = Find(h)->parent) {
        if (h == maybeAncestor) {
            return true;
        }
    }
    return false;
}

// An empty parent makes the child a root, while a stale one is refused. The local position and
// scale are kept, so the object may move or resize in the world. It goes to the end of the new
// parent's list, even if the parent is the same.
bool TowerScene::SetParent(TowerSceneHandle child, TowerSceneHandle parent) {
    if (!IsValid(child) || (!parent.IsEmpty() && !IsValid(parent)) || IsAncestor(child, parent)) {
        return false;
    }
    Detach(child);
    if (IsValid(parent)) {
        Find(child)->parent = parent;
        Find(parent)->children.push_back(child);
    }
    return true;
}

void TowerScene::SetLocalPosition(TowerSceneHandle handle, TowerVec2 position) {
    if (TowerSceneObject* o = Find(handle)) {
        o->localPosition = position;
    }
}

void TowerScene::SetLocalScale(TowerSceneHandle handle, TowerVec2 scale) {
    if (TowerSceneObject* o = Find(handle)) {
        o->localScale = scale;
    }
}

void TowerScene::SetDepth(TowerSceneHandle handle, int depth) {
    if (TowerSceneObject* o = Find(handle)) {
        o->depth = depth;
    }
}

void TowerScene::SetVisible(TowerSceneHandle handle, bool isVisible) {
    if (TowerSceneObject* o = Find(handle)) {
        o->isVisible = isVisible;
    }
}

void TowerScene::SetSprite(TowerSceneHandle handle, std::string_view folder, std::string_view name) {
    TowerSceneObject* o = Find(handle);
    if (o == nullptr) {
        return;
    }
    if (!o->sprite) {
        o->sprite.emplace();
    }
    // Setting the same sprite again keeps the resolved one, so this can be called each frame
    // without a new lookup.
    if (o->sprite->folder != folder || o->sprite->name != name) {
        o->sprite->folder = std::string(folder);
        o->sprite->name = std::string(name);
        // The drawer resolves again when this differs from the library's generation, so it relies
        // on that generation not being 0.
        o->sprite->resolvedGeneration = 0;
    }
}

void TowerScene::SetText(TowerSceneHandle handle, std::string_view text) {
    TowerSceneObject* o = Find(handle);
    if (o == nullptr) {
        return;
    }
    if (!o->text) {
        o->text.emplace();
    }
    o->text->text = std::string(text);
}

TowerVec2 TowerScene::WorldPosition(TowerSceneHandle handle) const {
    const TowerSceneObject* o = Find(handle);
    if (o == nullptr) {
        return {};
    }
    if (!IsValid(o->parent)) {
        return o->localPosition;
    }
    // The parent's scale stretches the offset but the object's own does not. A parent at x 10 with
    // scale 2 puts a child with local x 3 at 16.
    return WorldPosition(o->parent) + o->localPosition * WorldScale(o->parent);
}

TowerVec2 TowerScene::WorldScale(TowerSceneHandle handle) const {
    const TowerSceneObject* o = Find(handle);
    if (o == nullptr) {
        return {1.0f, 1.0f};
    }
    return IsValid(o->parent) ? WorldScale(o->parent) * o->localScale : o->localScale;
}

bool TowerScene::IsVisibleInHierarchy(TowerSceneHandle handle) const {
    for (TowerSceneHandle h = handle; IsValid(h); h = Find(h)->parent) {
        if (!Find(h)->isVisible) {
            return false;
        }
    }
    // An invalid handle skips the loop and ends up here as not visible.
    return IsValid(handle);
}

TowerSceneHandle TowerScene::FindChild(TowerSceneHandle parent, std::string_view name) const {
    const TowerSceneObject* o = Find(parent);
    if (o == nullptr) {
        return {};
    }
    // Looks at direct children only and returns the first match, as names need not be unique.
    for (const auto child : o->children) {
        if (const TowerSceneObject* c = Find(child); c != nullptr && c->name == name) {
            return child;
        }
    }
    return {};
}

std::optional<TowerRect> TowerScene::WorldCollider(TowerSceneHandle handle) const {
    const TowerSceneObject* o = Find(handle);
    if (o == nullptr || !o->collider) {
        return std::nullopt;
    }
    const TowerVec2 pos = WorldPosition(handle);
    const TowerVec2 scale = WorldScale(handle);
    TowerRect box{pos.x + o->collider->x * scale.x, pos.y + o->collider->y * scale.y,
                  o->collider->w * scale.x, o->collider->h * scale.y};
    // A mirrored scale turns the box over; keep its width and height positive.
    if (box.w < 0.0f) {
        // With position 10, scale -1 and a collider at x 1 of width 2, the box starts as x 9,
        // width -2 and becomes x 7, width 2, covering the same span.
        box.x += box.w;
        box.w = -box.w;
    }
    if (box.h < 0.0f) {
        box.y += box.h;
        box.h = -box.h;
    }
    return box;
}

std::vector<TowerSceneHandle> TowerScene::LiveHandles() const {
    std::vector<TowerSceneHandle> result;
    result.reserve(liveCount);
    for (std::uint32_t i = 0; i < slots.size(); ++i) {
        if (slots[i].isAlive) {
            result.push_back({i, slots[i].generation});
        }
    }
    return result;
}
