#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/TowerSceneObject.h"

// The world objects of a screen: a tree of objects in slots, handed out as handles.
class TowerScene {
  public:
    // Called with each destroyed object's handle (children first), for example to cancel its routines.
    using DestroyListener = std::function<void(TowerSceneHandle)>;

    TowerSceneHandle Create(std::string_view name, TowerSceneHandle parent = {});
    // Destroys the object and all of its children. An invalid handle is ignored.
    void Destroy(TowerSceneHandle handle);
    void Clear();

    bool IsValid(TowerSceneHandle handle) const;
    // The object, or nullptr for a stale handle. The pointer is good until the next Create or Destroy.
    TowerSceneObject* Find(TowerSceneHandle handle);
    const TowerSceneObject* Find(TowerSceneHandle handle) const;

    bool SetParent(TowerSceneHandle child, TowerSceneHandle parent);
    void SetLocalPosition(TowerSceneHandle handle, TowerVec2 position);
    void SetLocalScale(TowerSceneHandle handle, TowerVec2 scale);
    void SetDepth(TowerSceneHandle handle, int depth);
    void Show(TowerSceneHandle handle) { SetVisible(handle, true); }
    void Hide(TowerSceneHandle handle) { SetVisible(handle, false); }
    void SetVisible(TowerSceneHandle handle, bool isVisible);
    void SetSprite(TowerSceneHandle handle, std::string_view folder, std::string_view name);
    void SetText(TowerSceneHandle handle, std::string_view text);

    TowerVec2 WorldPosition(TowerSceneHandle handle) const;
    TowerVec2 WorldScale(TowerSceneHandle handle) const;
    // Visible itself and every parent visible.
    bool IsVisibleInHierarchy(TowerSceneHandle handle) const;
    TowerSceneHandle FindChild(TowerSceneHandle parent, std::string_view name) const;
    // The object's collider in world units, when it has one.
    std::optional<TowerRect> WorldCollider(TowerSceneHandle handle) const;

    // Every live object, in slot order.
    std::vector<TowerSceneHandle> LiveHandles() const;
    std::size_t Count() const { return liveCount; }

    void SetDestroyListener(DestroyListener listener) { onDestroy = std::move(listener); }

  private:
    struct Slot {
        TowerSceneObject object;
        std::uint32_t generation = 0;
        bool isAlive = false;
    };
    void DestroyRecursive(TowerSceneHandle handle);
    void Detach(TowerSceneHandle child);
    bool IsAncestor(TowerSceneHandle maybeAncestor, TowerSceneHandle of) const;

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;
    std::uint64_t nextSerial = 0;
    DestroyListener onDestroy;
};
