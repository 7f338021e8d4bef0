// Reading and checking level files (format in docs/data-formats.md).
#include "driving/level/LevelFile.h"

#include "driving/level/LevelSections.h"
#include "engine/data/DataFileReader.h"
#include "engine/physics/TrackWinding.h"

using engine::data::DataFileReader;

namespace {

TrackData ReadTrack(const DataFileReader& reader) {
    TrackData track;
    // The reader turns down a chain that fails this call's own checks first, and the winding test
    // then sees the whole list; its problem text becomes the error on "chain", so a badly wound
    // track never gets further.
    track.chain = reader.Points("chain", 2);
    const engine::TrackWindingCheck winding = engine::CheckTrackWinding(track.chain);
    if (!winding.valid) reader.Fail("chain", winding.problem);
    track.tag = reader.Text("tag", "Untagged");
    track.friction = reader.Number("friction", 1.0f);
    track.bounciness = reader.Number("bounciness", 0.0f);
    track.bottom = reader.Number("bottom", -30.0f);
    // A point level with the bottom fails too. With the default of -30, a point at y = -29.5
    // passes, while -30 and -31 are refused.
    for (const engine::Vector2& point : track.chain)
        if (point.y <= track.bottom)
            reader.Fail("bottom", "expected below every point of the chain");
    track.fill = reader.Colour("fill");
    track.edge = reader.Colour("edge");
    return track;
}

}  // namespace

const LevelSectionDef* LevelFile::Section(std::string_view key) const {
    // The pointer stays owned by the level's section list, so it is good only as long as something
    // keeps that section.
    for (const auto& [name, section] : sections)
        if (name == key) return section.get();
    return nullptr;
}

void ReadLevelSections(const DataFileReader& file, const LevelSections& kinds, LevelFile& level) {
    // Sections are stored in the order of `kinds`, whatever order the file has. All are read
    // before the first CheckWith runs, so a check can look up any other section through the level.
    for (const LevelSection& kind : kinds.All())
        if (file.Has(kind.key)) level.sections.emplace_back(kind.key, kind.read(file.Child(kind.key)));
    for (const auto& [key, section] : level.sections) section->CheckWith(level, file.Child(key));
}

LevelFile LoadLevelFile(const std::filesystem::path& file, const LevelSections& kinds) {
    const engine::data::DataFile data = engine::data::DataFile::Open(file);
    const DataFileReader reader = data.Top();
    LevelFile level;
    level.source = file.string();
    level.sceneName = reader.Name("sceneName");
    reader.Child("mode");  // required; the mode section checks its kind and values
    level.start = reader.Point("start");
    level.end = reader.Point("end");
    // Equal x values fail as well: start and end both at x = 10 are rejected.
    if (level.end.x <= level.start.x) reader.Fail("end", "expected to lie right of the start");
    const DataFileReader controller = reader.Child("controller");
    level._coinForAirTimeUnit = controller.Ints("_coinForAirTimeUnit");
    // Air time pays by this table from its first half second on.
    if (level._coinForAirTimeUnit.empty())
        controller.Fail("_coinForAirTimeUnit", "expected at least one entry");
    level._coinForFlip = controller.Int("_coinForFlip", 0);
    level._xpForFlip = controller.Int("_xpForFlip", 0);
    for (const DataFileReader& track : reader.Objects("tracks"))
        level.tracks.push_back(ReadTrack(track));
    // Runs after the markers and tracks are filled in, since it is handed the level as read so
    // far; the sections are still empty here.
    level.bounds = ReadRoadBounds(reader, level);
    level.sky = reader.Colour("sky");
    ReadLevelSections(reader, kinds, level);
    // Has to stay behind every read, because it judges keys by what has been read up to now. A new
    // field must be read above this line.
    data.RejectUnreadKeys();
    return level;
}

LevelFile LoadLevelFile(const std::filesystem::path& file) {
    return LoadLevelFile(file, LevelSections());
}
