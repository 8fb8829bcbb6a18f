/*
 * Checks how a tree of UI elements becomes rectangles, in layout units and in window pixels, and
 * how JSON layout files become such trees. The geometry tests build elements in code with Add,
 * call Layout and compare the rectangles found by path. The loader tests start from JSON text and
 * look at the resulting elements or at the error string. Rectangles are read after Layout, which
 * works them out from the anchors, sizes, stacks and window set before it.
 */
#include "engine/TowerUiCanvas.h"

#include <gtest/gtest.h>

#include "engine/TowerUiLayoutLoader.h"

namespace {
// Both anchors are fractions of the parent. Where they differ on an axis, size is added to the
// span between them, so a negative size leaves margins. The kind is RECT, and the caller can go on
// changing the returned element until Layout runs.
TowerUiElement& Add(TowerUiElement& parent, const char* name, TowerVec2 anchorMin, TowerVec2 anchorMax,
                    TowerVec2 pivot, TowerVec2 offset, TowerVec2 size) {
    TowerUiElement& e = parent.AddChild(name, TowerUiElementKind::RECT);
    e.anchorMin = anchorMin;
    e.anchorMax = anchorMax;
    e.pivot = pivot;
    e.offset = offset;
    e.size = size;
    return e;
}
}  // namespace

TEST(TowerUiLayout, AnchorsPivotsOffsetsAndSizesPlaceElements) {
    const struct {
        const char* name;
        TowerVec2 anchorMin, anchorMax, pivot, offset, size;
        // "Stretched with margins" is 540 - 40 = 500 wide and 960 - 100 = 860 high, centred, so it
        // starts at 20, 50. The bottom-right case puts its own corner 8 in from the canvas corner:
        // 540 - 8 - 64 = 468 and 960 - 8 - 64 = 888. "Bottom half" spans 480 units from y 480, and
        // its offset moves it to 490.
        TowerRect expected;  // layout units, in a 540×960 canvas
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"bottom-right, pivot there", {1, 1}, {1, 1}, {1, 1}, {-8, -8}, {64, 64}, {468, 888, 64, 64}},
        {"top bar stretched", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0, 540, 80}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 500, 860}},
        {"bottom half", {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {0, 0}, {0, 490, 540, 480}},
    };
    for (const auto& c : cases) {
        // A new canvas for each case keeps the elements of earlier cases out of the result.
        TowerUiCanvas canvas;
        Add(canvas.Root(), c.name, c.anchorMin, c.anchorMax, c.pivot, c.offset, c.size);
        canvas.Layout();
        EXPECT_EQ(canvas.Find(c.name)->layoutRect, c.expected) << c.name;
        EXPECT_EQ(canvas.Find(c.name)->windowRect, c.expected)
            << c.name << ": at 540×960 one unit is one pixel";
    }
}

TEST(TowerUiLayout, TheReferenceResolutionScalesToTheWindow) {
    // The scale is the smaller of the two window-to-reference ratios. For 1536×2048 these are 1536
    // / 540 = 2.84 and 2048 / 960 = 2.13, so the canvas becomes 1536 / 2.13 = 720 units wide. The
    // corner element starts 64 + 8 = 72 units from the right and bottom edges.
    const struct {
        TowerSize window;
        float scale;
        TowerRect topBar;  // stretched across the top, 80 high
        TowerRect corner;  // 64×64 at the bottom right, 8 in
    } cases[] = {
        {{540, 960}, 1.0f, {0, 0, 540, 80}, {468, 888, 64, 64}},
        {{1080, 1920}, 2.0f, {0, 0, 1080, 160}, {936, 1776, 128, 128}},
        // A 4:3 tablet: the height decides, the canvas is wider than the reference.
        {{1536, 2048},
         2048.0f / 960.0f,
         {0, 0, 1536, 2048.0f / 12.0f},
         {1536 - 72 * 2048.0f / 960.0f, 2048 - 72 * 2048.0f / 960.0f, 64 * 2048.0f / 960.0f,
          64 * 2048.0f / 960.0f}},
    };
    for (const auto& c : cases) {
        TowerUiCanvas canvas;
        Add(canvas.Root(), "TopBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80});
        Add(canvas.Root(), "Corner", {1, 1}, {1, 1}, {1, 1}, {-8, -8}, {64, 64});
        canvas.SetWindow(c.window);
        canvas.Layout();
        EXPECT_FLOAT_EQ(canvas.Scale(), c.scale);
        const TowerRect bar = canvas.Find("TopBar")->windowRect;
        const TowerRect corner = canvas.Find("Corner")->windowRect;
        // The tablet's scale is not a whole number, so the rectangles are compared with a small
        // tolerance instead of exactly.
        for (const auto& [got, want] : {std::pair{bar, c.topBar}, std::pair{corner, c.corner}}) {
            EXPECT_NEAR(got.x, want.x, 0.01f) << c.window.w;
            EXPECT_NEAR(got.y, want.y, 0.01f) << c.window.w;
            EXPECT_NEAR(got.w, want.w, 0.01f) << c.window.w;
            EXPECT_NEAR(got.h, want.h, 0.01f) << c.window.w;
        }
    }
}

// A window without area would give a scale of 0. The scale must stay positive so that converting
// between pixels and units cannot yield infinity or NaN, and a hit test must still answer, with no
// element.
TEST(TowerUiLayout, AZeroSizeWindowKeepsEverythingFinite) {
    TowerUiCanvas canvas;
    Add(canvas.Root(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    canvas.SetWindow({0, 0});
    canvas.Layout();
    EXPECT_GT(canvas.Scale(), 0.0f);
    const TowerRect r = canvas.Find("Panel")->windowRect;
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.w));
    EXPECT_EQ(canvas.HitTest({0, 0}), nullptr);
}

TEST(TowerUiLayout, StacksPlaceListsAndGrowToFitThem) {
    TowerUiCanvas canvas;
    TowerUiElement& list = Add(canvas.Root(), "List", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 0});
    // The 10 is the gap between rows and the 5 the padding at the edges. The list itself is given
    // height 0, so the height found below comes wholly from fitting its rows.
    list.stack = TowerUiStack{true, 10.0f, 5.0f, true};
    for (const char* name : {"A", "B", "C"}) {
        TowerUiElement& row = Add(list, name, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-20, 40});
        (void)row;
    }
    // Hidden before Layout, B must cost neither its 40 units nor a second gap, so C moves up to
    // 105 + 40 + 10 = 155.
    list.FindChild("B")->isVisible = false;
    canvas.Layout();
    EXPECT_EQ(list.layoutRect, (TowerRect{0, 100, 540, 5 + 40 + 10 + 40 + 5}))
        << "a hidden row takes no room";
    // Across the stack the row spans the padded width: 540 - 2 × 5 = 530, less its own 20, is 510.
    // Centred in that, it starts at 5 + 10 = 15.
    EXPECT_EQ(list.FindChild("A")->layoutRect, (TowerRect{15, 105, 510, 40}))
        << "its own anchors across the stack";
    EXPECT_EQ(list.FindChild("C")->layoutRect, (TowerRect{15, 155, 510, 40}));
}

TEST(TowerUiLayout, LayoutFilesBuildTreesFoundByPath) {
    TowerUiCanvas canvas;
    const std::string error = TowerUiLayoutLoader::Load(R"({
        "referenceResolution": [540, 960],
        "elements": [
          {"name": "ContainerBottomBuildingsList", "anchor": "bottom-stretch", "size": [0, 300],
           "children": [
             {"name": "RectScrollBuildingList", "type": "scroll", "anchor": "stretch", "size": [0, 0],
              "children": [{"name": "Viewport", "type": "rect", "anchor": "stretch", "size": [0, 0],
                            "children": [{"name": "Content", "anchor": "top-stretch", "size": [0, 900]}]}]}]},
          {"name": "Title", "type": "text", "text": "Hello", "fontSize": 24, "bold": true, "align": "left",
           "textColor": "#263238", "anchor": "top-left", "offset": [10, 10], "size": [200, 40]},
          {"name": "Ok", "type": "button", "color": "#3C8DDE", "radius": 12, "size": [120, 48],
           "button": {"event": "Confirm", "enabled": false, "pressed": {"color": "#2F6FB0"}}}
        ],
        "templates": {"Row": {"type": "button", "size": [0, 60], "anchor": "top-stretch",
                              "children": [{"name": "Label", "type": "text", "textKey": "UI_ROW"}]}}})",
                                                        canvas);
    ASSERT_EQ(error, "");
    canvas.Layout();
    TowerUiElement* content =
        canvas.Find("ContainerBottomBuildingsList/RectScrollBuildingList/Viewport/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Path(), "ContainerBottomBuildingsList/RectScrollBuildingList/Viewport/Content");
    // The container is 300 high at the bottom, so it starts at 960 - 300 = 660, and the stretched
    // elements inside it start there too. Content keeps its own 900 units: a layout rectangle is
    // not cut to its parent.
    EXPECT_EQ(content->layoutRect, (TowerRect{0, 660, 540, 900}));
    EXPECT_EQ(canvas.Find("Title")->text->alignX, 0.0f);
    EXPECT_TRUE(canvas.Find("Title")->text->isBold);
    const TowerUiElement* ok = canvas.Find("Ok");
    EXPECT_FALSE(ok->IsEnabled());
    EXPECT_EQ(ok->button->eventName, "Confirm");
    EXPECT_EQ(ok->button->pressed.color, TowerColor::FromHex("#2F6FB0"));
    EXPECT_EQ(ok->rect->radius, 12.0f);
    EXPECT_EQ(canvas.Find("Missing/Path"), nullptr);

    // The copy takes the given name, not the template's, and its path continues that of the parent
    // it was added to.
    TowerUiElement* row = canvas.Instantiate("Row", *content, "Row0");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Path(), "ContainerBottomBuildingsList/RectScrollBuildingList/Viewport/Content/Row0");
    EXPECT_EQ(canvas.ShownText(*row->FindChild("Label")), "UI_ROW")
        << "a key without translation shows itself";
    // The key is resolved when the text is asked for, so a resolver set later changes a label that
    // already exists.
    canvas.SetTextResolver([](std::string_view key) { return "translated " + std::string(key); });
    EXPECT_EQ(canvas.ShownText(*row->FindChild("Label")), "translated UI_ROW");
    EXPECT_EQ(canvas.Instantiate("Nope", *content, "X"), nullptr);
}

// Loading is all or nothing. In the last case a valid element comes before the broken one, and the
// root must still be empty afterwards. Errors begin with the element's path, as in "A/B", so
// nested mistakes can be located.
TEST(TowerUiLayout, BrokenLayoutFilesNameTheElementAndAddNothing) {
    const struct {
        const char* json;
        const char* fragment;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"elements": [{"name": "A", "type": "slider"}]})", "A: unknown type \"slider\""},
        {R"({"elements": [{"name": "A", "children": [{"name": "B", "size": [1]}]}]})",
         "A/B: \"size\" is not two"},
        {R"({"elements": [{"name": "A", "color": "blue"}]})", "A: \"color\" is not a colour"},
        {R"({"elements": [{"name": "A", "anchor": "middle-ish"}]})", "unknown anchor"},
        {R"({"elements": [{"name": "A/B"}]})", "may not contain '/'"},
        {R"({"elements": [{"name": "T", "type": "text", "fontSize": "big"}]})",
         "T: \"fontSize\" has the wrong type"},
        {R"({"elements": [{"name": "L", "stack": {"direction": "diagonal"}}]})", "unknown stack direction"},
        {R"({"elements": [{"name": "Ok"}, {"name": "I", "type": "image", "fill": "spiral"}]})",
         "I: unknown fill"},
    };
    for (const auto& c : cases) {
        TowerUiCanvas canvas;
        const std::string error = TowerUiLayoutLoader::Load(c.json, canvas);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.json << " -> " << error;
        EXPECT_TRUE(canvas.Root().Children().empty()) << c.json;
    }
}
