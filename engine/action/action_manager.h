// Runs every node's actions once per frame, in the order the nodes first ran one.
//
// A finished action is removed. Stopping actions (or removing their node with cleanup) from inside an
// action's own step is safe. A paused node's actions wait.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/action.h"

namespace eng {

class ActionManager {
public:
    static ActionManager& instance();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    size_t actionCount(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);
    void clear();

private:
    struct Entry {
        Node* target;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        bool dead = false;
    };
    Entry* entryFor(const Node* target) const;
    void sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    bool updating_ = false;
};

}  // namespace eng
