// Reading and building screen files.
#include "menus/ScreenLayout.h"

#include <array>
#include <set>
#include <utility>

#include "core/Texts.h"
#include "engine/core/Engine.h"
#include "engine/data/DataFileReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"

namespace {

namespace ui = engine::ui;
using engine::data::DataFileReader;

// Turns a screen file into a tree of ScreenNode values, and that tree into engine objects. Load
// and Parse hand Read to the data reader, and ReadNode then descends through the children, filling
// in defaults and reporting mistakes against the key at fault. Build and BuildUnder walk the
// finished tree with BuildNode, which creates the objects and collects the slots by name. Building
// relies on the checks made while reading, above all that text keys exist and slot names are
// unique.
constexpr std::array<std::string_view, 9> kAlignments = {
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
// "horizontal" must stay first, because ReadLayout compares the index with 0.
constexpr std::array<std::string_view, 2> kAxes = {"horizontal", "vertical"};
/// Largest font size: beyond it a text is a typing mistake.
constexpr int kMaxFontSize = 200;

ui::Alignment AlignmentOf(const DataFileReader& node, std::string_view name,
                          ui::Alignment fallback) {
    if (!node.Has(name)) return fallback;
    // The index in kAlignments is cast straight to the enum, so the array must keep the order of
    // ui::Alignment; "MiddleCenter", for one, becomes 4.
    return static_cast<ui::Alignment>(node.Choice(name, kAlignments));
}

engine::render::Color ColourOf(const DataFileReader& node) {
    return node.Has("colour") ? node.Colour("colour") : engine::render::Color::White();
}

ScreenImage ReadImage(const DataFileReader& image) {
    if (image.Flag("raw", false) && image.Has("sprite"))
        image.Fail("sprite", "a raw picture is filled by the code and has no sprite");
    return {.sprite = image.Text("sprite", ""),
            .colour = ColourOf(image),
            .raycast = image.Flag("raycast", true),
            .preserveAspect = image.Flag("preserveAspect", false),
            .raw = image.Flag("raw", false)};
}

ScreenText ReadText(const DataFileReader& text) {
    ScreenText read{.key = text.Text("key", ""),
                    .size = text.IntWithin("size", 1, kMaxFontSize),
                    .align = AlignmentOf(text, "align", ui::Alignment::MiddleCenter),
                    .wrap = text.Flag("wrap", false),
                    .colour = ColourOf(text)};
    // An empty key is allowed, since code fills that text later. Any other is looked up now, so a
    // misspelt key shows up on reading the file and not when the screen opens.
    if (!read.key.empty() && !Texts::Find(read.key))
        text.Fail("key", "no text '" + read.key + "' in the text table");
    return read;
}

ScreenLayoutGroup ReadLayout(const DataFileReader& layout) {
    const std::vector<int> padding =
        layout.Has("padding") ? layout.Ints("padding") : std::vector<int>{0, 0, 0, 0};
    // Must come before the four entries are indexed below; a list of three would be read past its
    // end.
    if (padding.size() != 4) layout.Fail("padding", "expected [left, right, top, bottom]");
    return {.axis = layout.Choice("axis", kAxes) == 0 ? ui::Axis::Horizontal : ui::Axis::Vertical,
            .padding = {static_cast<float>(padding[0]), static_cast<float>(padding[1]),
                        static_cast<float>(padding[2]), static_cast<float>(padding[3])},
            .spacing = layout.Number("spacing", 0),
            .childAlignment = AlignmentOf(layout, "childAlignment", ui::Alignment::UpperLeft),
            .controlWidth = layout.Flag("controlWidth", false),
            .controlHeight = layout.Flag("controlHeight", false),
            .expandWidth = layout.Flag("expandWidth", true),
            .expandHeight = layout.Flag("expandHeight", true)};
}

ScreenNode ReadNode(const DataFileReader& node, std::set<std::string>& slots) {
    // A default Place supplies whatever the file omits, so the defaults are kept in one spot.
    const ui_build::Place fallback;
    ScreenNode read;
    read.name = node.Name("name");
    read.slot = node.Text("slot", "");
    // The set is shared by the whole recursion, so a repeat is found anywhere in the file, not
    // just among siblings. Nodes without a slot skip the test and may be many.
    if (!read.slot.empty() && !slots.insert(read.slot).second)
        node.Fail("slot", "the slot '" + read.slot + "' is used twice");
    read.place = {node.Point("anchorMin", fallback.anchorMin),
                  node.Point("anchorMax", fallback.anchorMax), node.Point("pivot", fallback.pivot),
                  node.Point("position", fallback.position), node.Point("size", fallback.size)};
    if (node.Has("image")) read.image = ReadImage(node.Child("image"));
    if (node.Has("text")) read.text = ReadText(node.Child("text"));
    // A caption on a picture therefore needs a child node of its own.
    if (read.image && read.text) node.Fail("text", "a node has an image or a text, not both");
    read.button = node.Flag("button", false);
    if (node.Has("layout")) read.layout = ReadLayout(node.Child("layout"));
    read.fitHeight = node.Flag("fitHeight", false);
    // Stays empty when the key is absent, which keeps "no height given" apart from a height of 0.
    if (node.Has("height")) read.height = static_cast<float>(node.Within("height", {0, 4096}));
    read.active = node.Flag("active", true);
    for (const DataFileReader& child : node.OptionalObjects("children"))
        read.children.push_back(ReadNode(child, slots));
    return read;
}

void AddLayout(engine::GameObject& object, const ScreenLayoutGroup& layout) {
    // The two branches create different classes, so one is cast to the shared base to give the
    // conditional a single type. The rest of the setup then serves both axes.
    ui::LayoutGroup& group =
        layout.axis == ui::Axis::Horizontal
            ? static_cast<ui::LayoutGroup&>(object.AddComponent<ui::HorizontalLayoutGroup>())
            : object.AddComponent<ui::VerticalLayoutGroup>();
    group.SetPadding(layout.padding);
    group.SetSpacing(layout.spacing);
    group.SetChildAlignment(layout.childAlignment);
    group.SetControlChildSize(ui::Axis::Horizontal, layout.controlWidth);
    group.SetControlChildSize(ui::Axis::Vertical, layout.controlHeight);
    group.SetChildForceExpand(ui::Axis::Horizontal, layout.expandWidth);
    group.SetChildForceExpand(ui::Axis::Vertical, layout.expandHeight);
}

void BuildNode(engine::GameObject& parent, const ScreenNode& node, BuiltSlots& slots) {
    engine::GameObject& object = ui_build::Rect(parent, node.name, node.place).gameObject();
    // Tested before the plain picture, because a raw one also has its image set. It gets no sprite
    // here; code supplies the texture later.
    if (node.image && node.image->raw) {
        auto& photo = object.AddComponent<ui::RawImage>();
        photo.SetColor(node.image->colour);
        photo.SetRaycastTarget(node.image->raycast);
    } else if (node.image) {
        auto& image = object.AddComponent<ui::Image>();
        image.SetSprite(node.image->sprite);
        image.SetColor(node.image->colour);
        image.SetRaycastTarget(node.image->raycast);
        image.SetPreserveAspect(node.image->preserveAspect);
    }
    if (node.text) {
        auto& text = object.AddComponent<ui::Text>();
        // The table is read again at build time, so the caption follows the table loaded at that
        // moment. The key must still be in it, as the result is dereferenced without a test.
        text.SetText(node.text->key.empty() ? std::string() : *Texts::Find(node.text->key));
        text.SetFontSize(node.text->size);
        text.SetAlignment(node.text->align);
        text.SetWrap(node.text->wrap);
        text.SetColor(node.text->colour);
        // Unlike pictures, texts never take pointer hits, and the file has no setting for it.
        text.SetRaycastTarget(false);
    }
    if (node.button) object.AddComponent<ui::Button>();
    if (node.layout) AddLayout(object, *node.layout);
    if (node.fitHeight)
        object.AddComponent<ui::ContentSizeFitter>().SetFit(
            ui::Axis::Vertical, ui::ContentSizeFitter::Fit::PreferredSize);
    // Tests whether a height was given, not its value, so 0 still adds the element.
    if (node.height)
        object.AddComponent<ui::LayoutElement>().SetSizes(ui::Axis::Vertical,
                                                          {-1, *node.height, -1});
    // The map only points at the object and does not own it, so an entry is good only while the
    // built object lives.
    if (!node.slot.empty()) slots.emplace(node.slot, &object);
    for (const ScreenNode& child : node.children) BuildNode(object, child, slots);
    // Comes last, once the children and slots are in place, so a node that starts hidden is
    // complete and can be bound like any other.
    if (!node.active) object.SetActive(false);
}

// Searches depth first in file order, looking through a node's children before its next sibling.
// An empty name matches the first node that has no slot.
const ScreenNode* FindIn(const std::vector<ScreenNode>& nodes, std::string_view slot) {
    for (const ScreenNode& node : nodes) {
        if (node.slot == slot) return &node;
        if (const ScreenNode* found = FindIn(node.children, slot)) return found;
    }
    return nullptr;
}

}  // namespace

ScreenLayout ScreenLayout::Read(const DataFileReader& top) {
    ScreenLayout layout;
    // One set per file: two screens may use the same slot name.
    std::set<std::string> slots;
    for (const DataFileReader& node : top.Objects("nodes"))
        layout.nodes_.push_back(ReadNode(node, slots));
    return layout;
}

ScreenLayout ScreenLayout::Load(const std::filesystem::path& file) {
    ScreenLayout layout = engine::data::ReadDataFile(file, &ScreenLayout::Read);
    // Read sees only the reader, so the source is added afterwards; ScreenSlots::Check puts it at
    // the head of its errors.
    layout.source_ = file.string();
    return layout;
}

ScreenLayout ScreenLayout::Parse(std::string_view text, std::string source) {
    ScreenLayout layout = engine::data::ReadDataText(text, source, &ScreenLayout::Read);
    // Moved only now, because the reader above still needs the name for its own messages.
    layout.source_ = std::move(source);
    return layout;
}

BuiltSlots ScreenLayout::Build(engine::GameObject& root) const {
    auto* rect = root.GetComponent<ui::RectTransform>();
    if (!rect) rect = &root.AddComponent<ui::RectTransform>();
    // Anchors on the parent's corners with no extra size make the root as large as its parent,
    // whatever the resolution.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return BuildUnder(root);
}

BuiltSlots ScreenLayout::BuildUnder(engine::GameObject& parent) const {
    // Each call makes new objects and a new map and leaves the layout unchanged, so one layout can
    // be built many times.
    BuiltSlots slots;
    for (const ScreenNode& node : nodes_) BuildNode(parent, node, slots);
    return slots;
}

// The pointer leads into this layout's own nodes, so it must not outlive the layout.
const ScreenNode* ScreenLayout::FindSlot(std::string_view slot) const {
    return FindIn(nodes_, slot);
}
