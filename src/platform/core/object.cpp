/*
 * Keeps the table that tells whether a handle's object is still alive. An Object takes a slot when
 * constructed and gives it back when destroyed; Release raises the slot's generation and puts it
 * up for reuse, and Resolve returns the object only if the generations match.
 */
#include "platform/core/object.h"

#include <vector>

#include "platform/core/invariants.h"

namespace pf {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<uint32_t> free;
    size_t live = 0;
    OwningThread owner;  // the thread of the first object: the main thread
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

// generation_ has no initialiser, as one would run after Acquire and overwrite what it wrote.
Object::Object() : slot_(ObjectTable::Acquire(this, generation_)) {}

// Runs after the derived destructors, so a handle still resolves while those run.
Object::~Object() {
    ObjectTable::Release(slot_);
}

uint32_t ObjectTable::Acquire(Object* object, uint32_t& generation) {
    Table& t = TheTable();
    PF_ASSERT(t.owner.IsCurrent(), "scene objects are made on the main thread");
    uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot].object = object;
    generation = t.slots[slot].generation;
    ++t.live;
    return slot;
}

void ObjectTable::Release(uint32_t slot) {
    Table& t = TheTable();
    PF_ASSERT(t.owner.IsCurrent(), "scene objects are destroyed on the main thread");
    Slot& s = t.slots[slot];
    s.object = nullptr;
    // An object in slot 3 at generation 1 leaves it at 2, so an old handle (3, 1) stays null after
    // the slot is reused.
    ++s.generation;
    t.free.push_back(slot);
    --t.live;
}

Object* ObjectTable::Resolve(uint32_t slot, uint32_t generation) {
    const Table& t = TheTable();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

size_t ObjectTable::LiveCount() {
    return TheTable().live;
}

}  // namespace pf
