/*
 * Keeps a flat list of the board's tiles, gathered by walking the whole scene tree; it must be
 * rebuilt after tiles are created.
 */
#include "merge/board/grid_map.h"

#include "merge/board/grid_tile.h"
#include "platform/core/engine.h"

namespace pf::merge {

void GridMap::Awake() {
    instance = this;
}

void GridMap::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Walks depth first with its own stack; pushing roots and children in reverse makes them pop in
// their natural order.
void GridMap::CreateGridMap() {
    tiles.clear();
    std::vector<const Transform*> stack;
    const auto& roots = Engine::current().roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back((*it)->transform());
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject();
        // Skipping here drops the object's whole subtree too.
        if (!go->activeSelf() || go->destroyPending()) continue;
        if (GridTile* tile = go->GetComponent<GridTile>(); tile != nullptr && tile->enabled()) {
            tiles.emplace_back(tile);
        }
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

}  // namespace pf::merge
