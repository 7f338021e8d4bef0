// A component that writes every callback it receives into a shared journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace test_support {

// Turns engine lifecycle callbacks into "label.Event" strings appended to one journal, so
// recorders that share it show the order of events across objects. The overrides go through Note,
// which drops the three per-frame names unless recordFrames is set.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Runs whether or not the update was noted, so a test can act in mid-frame without filling
        // the journal.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    std::function<void()> onUpdate;
    bool recordFrames = false;  // Update/FixedUpdate/LateUpdate are noted only when asked

private:
    void Note(const std::string& what) {
        const bool perFrame = what == "Update" || what == "FixedUpdate" || what == "LateUpdate";
        if (!perFrame || recordFrames) journal_.push_back(label_ + "." + what);
    }
    // Held by reference: the vector must outlive every callback that can still reach Note.
    std::vector<std::string>& journal_;
    std::string label_;
};

}  // namespace test_support
