// Reading the drivers' data.
#include "garage/DriverList.h"

#include "engine/core/Engine.h"
#include "engine/data/DataFileReader.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/SpriteFile.h"

// Reads the drivers' JSON into one list held by the engine and hands that list out by reference.
// LoadInto registers the portraits first, because each entry's picture is then looked up in the
// image library, and the character templates must already be registered for the template check to
// pass. The finished list replaces the engine's one after all entries have passed, so a failing
// field leaves the earlier list in place.
const DriverList& DriverList::Of(engine::Engine& engine) { return engine.Registry<DriverList>(); }

void DriverList::LoadInto(engine::Engine& engine, const std::filesystem::path& folder) {
    // The portraits' own data folder is the one above the characters' (data/).
    engine::render::SpriteFile::Load(folder / kPortraitsFile, folder.parent_path().parent_path());
    engine.Registry<DriverList>() = engine::data::ReadDataFile(
        folder / kListFile, [&engine](const engine::data::DataFileReader& top) {
            const auto entries = top.Objects("drivers");
            // The exact count also keeps i inside kNames below; five or seven entries fail here.
            if (entries.size() != drivers_name::kCount)
                top.Fail("drivers", "lists " + std::to_string(entries.size()) +
                                        " drivers; the game has six");
            DriverList list;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const engine::data::DataFileReader& entry = entries[i];
                DriverDef driver;
                const std::string name = entry.Text("name");
                // Place and name must agree because the identity is cast from the place: entry 2
                // has to be "Farnoosh", and swapping two entries in the data fails instead of
                // mixing up identities.
                if (name != drivers_name::kNames[i])
                    entry.Fail("name", "'" + name + "' at place " + std::to_string(i) +
                                           ", where the game seats '" +
                                           std::string(drivers_name::kNames[i]) + "'");
                driver.name = static_cast<DriversName>(i);
                driver.characterTemplate = entry.Name("template");
                if (!engine.templates().Has(driver.characterTemplate))
                    entry.Fail("template", "no character '" + driver.characterTemplate + "'");
                driver.driverAmountGem = entry.IntWithin("driverAmountGem", 0, 1000000);
                driver.drivingImageSprite = entry.Name("drivingImageSprite");
                if (!engine::render::ImageLibrary::Find(driver.drivingImageSprite))
                    entry.Fail("drivingImageSprite",
                               "no picture '" + driver.drivingImageSprite + "'");
                list.drivers.push_back(std::move(driver));
            }
            return list;
        });
}
