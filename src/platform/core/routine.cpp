/*
 * Drives coroutines that suspend on a wait and go on when it is over. Start and StartChild
 * register a routine and resume it at once; after that Run, given the current times, resumes those
 * whose wait Ready finds fulfilled. Finish and Kill destroy a routine's frame but only mark its
 * entry done; Compact drops such entries when passDepth_ is 0, so positions hold during a pass.
 * Starting a routine can move the entries, so keep ids, not pointers, across a resume.
 */
#include "platform/core/routine.h"

#include <exception>
#include <string>

#include "platform/core/component.h"
#include "platform/log/log.h"

namespace pf {

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the frame goes on.
    try {
        // Rethrown to learn its type. Once this function returns the coroutine is at its end, so
        // Resume finishes it and a waiting parent goes on.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an error: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown error");
    }
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

uint64_t RoutineScheduler::Register(Routine::Handle handle, Component* owner, bool owned,
                                    uint64_t parent, bool endsWithParent) {
    const uint64_t id = nextId_++;
    handle.promise().scheduler = this;
    handle.promise().id = id;
    Entry entry;
    entry.id = id;
    entry.handle = handle;
    entry.owner = owner;
    entry.owned = owned;
    entry.parent = parent;
    entry.endsWithParent = endsWithParent;
    index_[id] = entries_.size();
    entries_.push_back(std::move(entry));
    return id;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (Component* self = handle.promise().self) owner = self;
    const uint64_t id = Register(handle, owner, owner != nullptr, 0, false);
    Resume(id);
    // The routine may have ended in its first resume; the caller then gets an empty handle.
    return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

uint64_t RoutineScheduler::StartChild(Routine::Handle child, uint64_t parentId) {
    if (!child) return 0;
    Entry* parent = Find(parentId);
    Component* owner = parent != nullptr ? parent->owner.get() : nullptr;
    bool owned = parent != nullptr && parent->owned;
    if (Component* self = child.promise().self) {
        owned = true;
        owner = self;
    }
    // A child with the same owner dies with its parent; one that belongs to another component goes
    // on alone when the parent is killed.
    const bool endsWithParent =
        parent != nullptr && owned == parent->owned && owner == parent->owner.get();
    const uint64_t id = Register(child, owner, owned, parentId, endsWithParent);
    // Looked up again, as Register may have moved the entries. The link is set before the child
    // runs, so that stopping the parent can reach the child.
    if (Entry* p = Find(parentId)) p->child = id;
    Resume(id);
    if (!IsRunning(RoutineHandle{id})) {
        if (Entry* p = Find(parentId)) p->child = 0;
        return 0;
    }
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    auto it = index_.find(id);
    if (it == index_.end()) return nullptr;
    Entry& e = entries_[it->second];
    return e.done ? nullptr : &e;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    auto it = index_.find(id);
    if (it == index_.end()) return nullptr;
    const Entry& e = entries_[it->second];
    return e.done ? nullptr : &e;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle.id);
    return e != nullptr && !e->stopRequested;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += (!e.done && !e.stopRequested) ? 1 : 0;
    return n;
}

// Turns a relative wait into a fixed time: 2 seconds at scaled time 10 become a deadline of 12.
// Ready has no case for the relative kinds and would take them as fulfilled at once.
void RoutineScheduler::NormaliseWait(Entry& entry) {
    auto& wait = entry.handle.promise().wait;
    if (auto* s = std::get_if<WaitForSeconds>(&wait)) {
        wait = detail::Deadline{scaledTime_ + s->seconds};
    } else if (auto* r = std::get_if<WaitForSecondsRealtime>(&wait)) {
        wait = detail::RealDeadline{realTime_ + r->seconds};
    }
}

void RoutineScheduler::Resume(uint64_t id) {
    Entry* entry = Find(id);
    if (entry == nullptr || entry->running) return;
    entry->running = true;
    Routine::Handle handle = entry->handle;
    // Holds off Compact while the routine runs, so its id is still in index_ afterwards.
    ++passDepth_;
    handle.resume();
    --passDepth_;
    // The vector may have grown while the routine ran.
    entry = &entries_[index_.at(id)];
    entry->running = false;
    // Tested before done(), so a routine stopped during its own run is killed even if it reached
    // its end.
    if (entry->stopRequested) {
        Kill(id);
        return;
    }
    if (handle.done()) {
        Finish(id);
        return;
    }
    NormaliseWait(*entry);
}

void RoutineScheduler::Finish(uint64_t id) {
    Entry* entry = Find(id);
    if (entry == nullptr) return;
    const uint64_t parent = entry->parent;
    entry->handle.destroy();
    entry->handle = {};
    entry->done = true;
    // A parent that waited on this child goes on in the same pass.
    if (Entry* p = Find(parent); p != nullptr && p->child == id) {
        p->child = 0;
        auto* w = std::get_if<detail::WaitRoutine>(&p->handle.promise().wait);
        // A child that ends in its first resume may find the parent still running; StartChild then
        // returns 0, and the parent is not resumed on top of itself.
        if (w != nullptr && w->id == id && !p->running) Resume(parent);
    }
}

// A coroutine may be destroyed only while suspended, so a running one is marked and Resume kills
// it when control returns. For a suspended one the kill goes down the chain of awaited children
// until one does not end with its parent.
void RoutineScheduler::Kill(uint64_t id) {
    Entry* entry = Find(id);
    if (entry == nullptr) return;
    if (entry->running) {
        entry->stopRequested = true;  // destroyed once it suspends
        return;
    }
    const uint64_t child = entry->child;
    entry->handle.destroy();
    entry->handle = {};
    entry->done = true;
    if (child == 0) return;
    Entry* awaited = Find(child);
    if (awaited == nullptr) return;
    if (awaited->endsWithParent) {
        Kill(child);
    } else {
        awaited->parent = 0;  // its own component's now; nobody goes on after it
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Kill(handle.id);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // Without this, owned routines whose owner is already gone would match null and be killed.
    if (owner == nullptr) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.done && e.owned && e.owner.get() == owner) Kill(e.id);
    }
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].done) Kill(entries_[i].id);
    }
    if (passDepth_ == 0) Compact();
}

bool RoutineScheduler::Ready(Entry& entry, bool endOfFrame) {
    auto& wait = entry.handle.promise().wait;
    // WaitForEndOfFrame is fulfilled only in the end-of-frame pass, the other waits only outside
    // it. Finish bypasses this test when it resumes a parent.
    const bool isEnd = std::holds_alternative<WaitForEndOfFrame>(wait);
    if (endOfFrame != isEnd) return false;
    return std::visit(
        [&](auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, NextFrame> || std::is_same_v<W, WaitForEndOfFrame>) {
                return true;
            } else if constexpr (std::is_same_v<W, detail::Deadline>) {
                return scaledTime_ >= w.at;
            } else if constexpr (std::is_same_v<W, detail::RealDeadline>) {
                return realTime_ >= w.at;
            } else if constexpr (std::is_same_v<W, WaitUntil>) {
                return !w.condition || w.condition();
            } else if constexpr (std::is_same_v<W, WaitWhile>) {
                return !w.condition || !w.condition();
            } else if constexpr (std::is_same_v<W, detail::WaitRoutine>) {
                // Also covers a child that was stopped: Kill does not resume the parent, so the
                // parent goes on from here.
                return Find(w.id) == nullptr;
            } else {
                return true;
            }
        },
        wait);
}

void RoutineScheduler::Run(double scaledTime, double realTime, bool endOfFrame) {
    SetTimes(scaledTime, realTime);
    ++passDepth_;
    // Only routines that existed before the pass take part in it.
    const uint64_t lastId = nextId_ - 1;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.done || e.id > lastId || e.running) continue;
        if (e.owned && !e.owner) {  // owner gone without stopping its routines
            Kill(e.id);
            continue;
        }
        if (Ready(e, endOfFrame)) Resume(e.id);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    size_t out = 0;
    // Survivors move down in order: with ids 1, 2, 3 and 2 done, 3 moves from position 2 to 1,
    // which is why index_ is rebuilt.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].done) continue;
        if (out != i) entries_[out] = std::move(entries_[i]);
        ++out;
    }
    entries_.resize(out);
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].id] = i;
}

}  // namespace pf
