/*
 * Checks the scene's object tree, the templates that fill it and the hit test that reads it.
 * Objects are reached through handles that the scene looks up on each call, so a handle may
 * outlive its object and then simply fails. Position, scale and visibility are set locally and
 * combined along the chain of parents when asked for. The last test takes the whole path from JSON
 * through Instantiate to a camera and the colliders under a screen point.
 */
#include "engine/TowerScene.h"

#include <gtest/gtest.h>

#include "engine/TowerSceneDrawer.h"
#include "engine/TowerSceneTemplates.h"

TEST(TowerScene, HandlesOfDestroyedObjectsFailTheirCheckEvenAfterTheSlotIsReused) {
    TowerScene scene;
    const TowerSceneHandle building = scene.Create("Building");
    const TowerSceneHandle sign = scene.Create("Sign", building);
    const TowerSceneHandle person = scene.Create("Person");
    EXPECT_TRUE(scene.IsValid(building));
    EXPECT_FALSE(scene.IsValid(TowerSceneHandle{})) << "an empty handle names nothing";

    std::vector<TowerSceneHandle> destroyed;
    scene.SetDestroyListener([&](TowerSceneHandle h) { destroyed.push_back(h); });
    scene.Destroy(building);
    EXPECT_FALSE(scene.IsValid(building));
    EXPECT_FALSE(scene.IsValid(sign)) << "children go with their parent";
    EXPECT_EQ(scene.Find(sign), nullptr);
    // The listener hears of the sign before the building, though only the building was passed to
    // Destroy.
    EXPECT_EQ(destroyed, (std::vector<TowerSceneHandle>{sign, building})) << "children first";
    EXPECT_TRUE(scene.IsValid(person));
    EXPECT_EQ(scene.Count(), 1u);

    const TowerSceneHandle reused = scene.Create("New");
    // Which of the two freed slots comes back is left open. Since the new object shares its index
    // with an old handle, the index alone cannot decide whether a handle is valid.
    EXPECT_TRUE(reused.index == building.index || reused.index == sign.index) << "a freed slot is reused";
    EXPECT_FALSE(scene.IsValid(building));
    EXPECT_FALSE(scene.IsValid(sign));
    // Operations through stale handles do nothing.
    scene.SetLocalPosition(building, {5, 5});
    scene.Hide(sign);
    scene.Destroy(sign);
    EXPECT_TRUE(scene.IsValid(reused));
    // The new object may sit in the slot of either stale handle, so a missing check would show
    // here as a position of (5, 5) or a hidden object.
    EXPECT_EQ(scene.Find(reused)->localPosition, (TowerVec2{}));
    EXPECT_TRUE(scene.Find(reused)->isVisible);
}

TEST(TowerScene, ChildrenFollowTheirParentsPositionScaleAndVisibility) {
    TowerScene scene;
    const TowerSceneHandle tower = scene.Create("Tower");
    const TowerSceneHandle floor = scene.Create("Floor", tower);
    const TowerSceneHandle room = scene.Create("Room", floor);
    scene.SetLocalPosition(tower, {10, 10});
    scene.SetLocalScale(tower, {2, 2});
    scene.SetLocalPosition(floor, {0, 3});
    scene.SetLocalPosition(room, {1.5f, 0});
    // The floor is at (10, 10) + 2 * (0, 3) = (10, 16), and the room at (10, 16) + 2 * (1.5, 0) =
    // (13, 16). The tower's scale applies to the offsets of everything below it.
    EXPECT_EQ(scene.WorldPosition(room), (TowerVec2{13, 16}));
    EXPECT_EQ(scene.WorldScale(room), (TowerVec2{2, 2}));
    EXPECT_EQ(scene.FindChild(tower, "Floor"), floor);
    EXPECT_TRUE(scene.FindChild(tower, "Room").IsEmpty()) << "only direct children";

    scene.Hide(floor);
    EXPECT_FALSE(scene.IsVisibleInHierarchy(room));
    scene.Show(floor);
    EXPECT_TRUE(scene.IsVisibleInHierarchy(room));

    // Allowing this would close a loop of parents, and a walk up the tree would never reach a
    // root.
    EXPECT_FALSE(scene.SetParent(tower, room)) << "an object cannot go under its own child";
    EXPECT_TRUE(scene.SetParent(room, {}));
    // Moving to the root keeps the local position, so the world position jumps from (13, 16) to
    // (1.5, 0).
    EXPECT_EQ(scene.WorldPosition(room), (TowerVec2{1.5f, 0}));
    EXPECT_TRUE(scene.Find(floor)->children.empty());
}

TEST(TowerScene, TemplatesMakeObjectTreesAndRaysHitTheTopmostCollider) {
    TowerSceneTemplates templates;
    const std::string error = templates.AddFromJson(R"({"templates": {
        "Elevator": {"depth": 5, "collider": [-0.5, 0, 1, 1],
                     "sprite": {"folder": "transport", "name": "shaft", "color": "#FFFFFF80"},
                     "children": [{"name": "Car", "position": [0, 0.5], "depth": 6,
                                   "sprite": {"folder": "transport", "name": "car"}, "collider": [-0.4, -0.4, 0.8, 0.8]}]},
        "Cloud": {"sprite": {"folder": "sky", "name": "cloud", "flipX": true}, "visible": false}}})");
    ASSERT_EQ(error, "");
    EXPECT_TRUE(templates.Has("Cloud"));
    TowerScene scene;
    EXPECT_TRUE(templates.Instantiate(scene, "Nothing").IsEmpty());
    const TowerSceneHandle elevator = templates.Instantiate(scene, "Elevator");
    scene.SetLocalPosition(elevator, {15, 12});
    const TowerSceneHandle car = scene.FindChild(elevator, "Car");
    ASSERT_TRUE(scene.IsValid(car));
    EXPECT_EQ(scene.Find(car)->templateName, "Elevator");
    // The last two hex digits are the alpha: 80 is 128.
    EXPECT_EQ(scene.Find(elevator)->sprite->color, (TowerColor{255, 255, 255, 128}));
    const TowerSceneHandle cloud = templates.Instantiate(scene, "Cloud", elevator);
    EXPECT_FALSE(scene.Find(cloud)->isVisible);
    EXPECT_TRUE(scene.Find(cloud)->sprite->isFlippedX);

    TowerCamera camera;
    camera.SetScreenSize({540, 960});
    camera.SetPosition({15, 12});
    // The size is half the visible height in units, so 960 pixels show 12 units, 80 pixels each.
    camera.SetOrthographicSize(6.0f);
    // The screen centre is (15, 12): on the shaft's box (y 12..13), below the car's (y 12.1..12.9).
    EXPECT_EQ(TowerSceneDrawer::HitTest(scene, camera, {270, 480}),
              (std::vector<TowerSceneHandle>{elevator}));
    // 40 pixels up are half a unit. The car's origin is at 12 + 0.5 = 12.5, so both boxes contain
    // the point, and the car comes first with depth 6 against 5.
    const auto both = TowerSceneDrawer::HitTest(scene, camera, {270, 480 + 40});  // world y 12.5
    EXPECT_EQ(both, (std::vector<TowerSceneHandle>{car, elevator})) << "topmost first";
    // Only the parent is hidden, yet the car must drop out of the hits as well.
    scene.Hide(elevator);
    EXPECT_TRUE(TowerSceneDrawer::HitTest(scene, camera, {270, 520}).empty()) << "hidden objects are not hit";

    // In turn: a list where an object is needed, a colour given by name, a text among the
    // collider's numbers and a position with one coordinate.
    for (const char* bad : {"[]", R"({"templates": {"A": {"sprite": {"color": "red"}}}})",
                            R"({"templates": {"A": {"collider": [1, 2, "x", 4]}}})",
                            R"({"templates": {"A": {"position": [1]}}})"}) {
        EXPECT_NE(templates.AddFromJson(bad), "") << bad;
    }
}
