// Scenes: what a scene is at run time, the registry of scene builders, and a load in progress.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

/// A loaded scene. Objects that survive scene loads live in a scene of their own.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    /// Index in the scene registry; -1 for the scene of objects that survive loads.
    int buildIndex() const { return buildIndex_; }

private:
    std::string name_;
    int buildIndex_;
};

/// Creates a scene's objects, in the order they should wake.
using SceneBuilder = std::function<void(Engine&)>;

class SceneRegistry {
public:
    /// Adds a scene; its build index is its position (the first registered is the boot scene 0).
    int Register(std::string name, SceneBuilder builder);
    int IndexOf(std::string_view name) const;  ///< -1 when unknown
    const std::string& NameOf(int index) const;
    const SceneBuilder& BuilderOf(int index) const;
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> entries_;
};

/// An asynchronous scene load. progress() reaches 1 only once the new scene is loaded and
/// active, its objects awake and enabled.
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    int buildIndex() const { return buildIndex_; }

private:
    friend class Engine;
    explicit SceneLoad(int buildIndex) : buildIndex_(buildIndex) {}
    int buildIndex_;
    float progress_ = 0.0f;
    int framesWaited_ = 0;
    bool done_ = false;
};

}  // namespace engine
