// A screen's tree read from data/ui/screens/<name>.json: placed rects with pictures, texts,
// buttons and layout groups, some named as slots that code binds its fields to.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "menus/UiBuild.h"

namespace engine::data {
class DataFileReader;
}

struct ScreenImage {
    std::string sprite;
    engine::render::Color colour = engine::render::Color::White();
    bool raycast = true;
    bool preserveAspect = false;
    /// A picture the code fills from a texture (a photo) instead of a sprite.
    bool raw = false;
};

struct ScreenText {
    /// A key of the text table; empty for a text the code fills in.
    std::string key;
    int size = 24;
    engine::ui::Alignment align = engine::ui::Alignment::MiddleCenter;
    bool wrap = false;
    engine::render::Color colour = engine::render::Color::White();
};

struct ScreenLayoutGroup {
    engine::ui::Axis axis = engine::ui::Axis::Vertical;
    engine::ui::Padding padding;
    float spacing = 0;
    engine::ui::Alignment childAlignment = engine::ui::Alignment::UpperLeft;
    bool controlWidth = false;
    bool controlHeight = false;
    bool expandWidth = true;
    bool expandHeight = true;
};

struct ScreenNode {
    std::string name;
    /// The name code binds the node by; empty when nothing binds it.
    std::string slot;
    ui_build::Place place;
    std::optional<ScreenImage> image;
    std::optional<ScreenText> text;
    bool button = false;
    std::optional<ScreenLayoutGroup> layout;
    /// Grows to its content's height.
    bool fitHeight = false;
    /// The height a parent's layout gives it.
    std::optional<float> height;
    /// Starts shown; code shows a hidden one when its time comes.
    bool active = true;
    std::vector<ScreenNode> children;
};

/// The slots of one built screen, by name.
using BuiltSlots = std::map<std::string, engine::GameObject*, std::less<>>;

class ScreenLayout {
public:
    /// Reads the file; texts' keys must be in the loaded text table and slot names unique.
    /// Throws engine::data::DataFileError ("mini-dialog.json: /nodes/1/imgae: unknown key").
    static ScreenLayout Load(const std::filesystem::path& file);
    static ScreenLayout Parse(std::string_view text, std::string source);

    /// Builds the nodes under `root`, which is made to cover its parent.
    BuiltSlots Build(engine::GameObject& root) const;
    /// Builds the nodes under `parent`, leaving its rect as it is (a part added to a panel).
    BuiltSlots BuildUnder(engine::GameObject& parent) const;
    /// The node of a slot, or nullptr.
    const ScreenNode* FindSlot(std::string_view slot) const;
    const std::string& source() const { return source_; }

private:
    static ScreenLayout Read(const engine::data::DataFileReader& top);

    std::string source_;
    std::vector<ScreenNode> nodes_;
};
