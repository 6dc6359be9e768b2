/*
 * Keeps a list of entries, one for each node with actions, and steps their actions in list order
 * on each update. The entries own the actions, while a map from node to entry serves lookups and
 * must lose its pointer no later than the entry dies. Since a step can add or remove actions,
 * removal during an update only empties slots or marks entries dead, and the memory goes in a
 * sweep once the loop is over.
 */
#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace eng {

ActionManager& ActionManager::instance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static ActionManager* manager = new ActionManager;
    return *manager;
}

ActionManager::Entry* ActionManager::entryFor(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = entryFor(target);
    if (!entry) {
        // The paused flag counts only when the node gets a new entry; an existing entry keeps its
        // own state. Entries are allocated singly, so pointers to them survive growth of the list.
        entries_.push_back(std::make_unique<Entry>(Entry{target, {}, paused}));
        entry = entries_.back().get();
        byTarget_[target] = entry;
    }
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* entry = entryFor(action->target());
    if (!entry) return;
    for (auto& a : entry->actions) {
        if (a.get() != action) continue;
        RefPtr<Action> keep = a;
        // The slot is emptied, not erased, because update may be walking this list by index. The
        // extra reference keeps the action alive through its stop.
        a = RefPtr<Action>();
        keep->stop();
        break;
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    std::vector<RefPtr<Action>> actions;
    actions.swap(entry->actions);
    entry->dead = true;
    // Unmapped before the stops run, so an action added from a stop gets a fresh entry instead of
    // landing in the dead one.
    byTarget_.erase(target);
    for (auto& a : actions)
        if (a) a->stop();
    if (!updating_) sweep();
}

size_t ActionManager::actionCount(const Node* target) const {
    Entry* entry = entryFor(target);
    if (!entry) return 0;
    return std::count_if(entry->actions.begin(), entry->actions.end(), [](const auto& a) { return bool(a); });
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = entryFor(target)) e->paused = true;
}
void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = entryFor(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i].get();
        if (entry->dead || entry->paused) continue;
        // Holds the node through its steps, which may drop the last other reference to it.
        RefPtr<Node> keep(entry->target);
        // Actions added during this loop are appended; index-based so they are seen next frame.
        size_t count = entry->actions.size();
        for (size_t j = 0; j < count && !entry->dead; ++j) {
            RefPtr<Action> action = entry->actions[j];
            if (!action) continue;
            action->step(dt);
            if (entry->dead) break;
            // The step may have removed this action itself; the slot is compared so that it is not
            // stopped twice.
            if (action->isDone() && j < entry->actions.size() && entry->actions[j] == action) {
                entry->actions[j] = RefPtr<Action>();
                action->stop();
            }
        }
        if (!entry->dead) {
            std::erase_if(entry->actions, [](const RefPtr<Action>& a) { return !a; });
            if (entry->actions.empty()) {
                entry->dead = true;
                byTarget_.erase(entry->target);
            }
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

void ActionManager::clear() {
    // Actions dropped here may hold the last reference to a node, which comes back to stop its own.
    std::vector<std::unique_ptr<Entry>> old;
    old.swap(entries_);
    byTarget_.clear();
}

}  // namespace eng
