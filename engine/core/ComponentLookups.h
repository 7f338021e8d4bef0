// Remembered answers to "which components implement T": the frame loop and the UI ask the same
// questions of the same objects every frame, and a dynamic_cast per component each time was most
// of their cost.
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

class ComponentLookups {
public:
    /// A component that implements the type asked for, and the same object seen as that type.
    struct Match {
        Component* component;
        void* typed;
    };

    /// The matches for T, in the order `forEachCandidate(consider)` offers the components. The
    /// answer is kept until Forget(); the list stays where it is (a rebuilt answer reuses it), so
    /// a caller may walk it by index while callbacks add components.
    template <typename T, typename ForEachCandidate>
    const std::vector<Match>& Find(ForEachCandidate&& forEachCandidate) {
        Entry& entry = EntryFor(typeid(T));
        if (entry.stale) {
            entry.matches.clear();
            forEachCandidate([&entry](Component* c) {
                // A final class is only ever itself: comparing types is much cheaper than a
                // cast that searches the hierarchy, and the whole list is searched this way.
                if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
                    if (typeid(*c) == typeid(T)) entry.matches.push_back({c, static_cast<T*>(c)});
                } else if (T* typed = dynamic_cast<T*>(c)) {
                    entry.matches.push_back({c, typed});
                }
            });
            entry.stale = false;
        }
        return entry.matches;
    }

    /// Call whenever the candidate set changes (a component added, removed or destroyed).
    void Forget() {
        for (auto& entry : entries_) entry->stale = true;
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        bool stale = true;
        std::vector<Match> matches;
    };

    Entry& EntryFor(const std::type_info& type) {
        for (auto& entry : entries_)
            if (entry->type == &type) return *entry;
        entries_.push_back(std::make_unique<Entry>());
        entries_.back()->type = &type;
        return *entries_.back();
    }

    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine
