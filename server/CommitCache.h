#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/CommitListener.h"
#include "server/Database.h"
#include "server/HeapWeight.h"

namespace PetalServer {

// Committed values kept in memory beside the database, so that a hot read needs no read transaction. A value is
// found only while it is what the database holds:
// - every write that changes what a key stands for names the key (`Changed`, inside the write);
// - the writer drops each named key just before its commit and again just after it, so a value found is never one
//   a finished commit replaced, and from the moment a commit may be seen the old value is gone;
// - a value read from the database is kept only when no change to keys of its shard was under way or committed
//   since the read began (its snapshot could be older than that change).
// So no read answers a value older than the last write acknowledged before it began. Inside a write nothing is
// found (the write must see its own changes) and nothing is kept.
//
// The server must be the only writer of what it caches: a change made by another process goes unseen.
template <class Value> class CommitCache final : public CommitListener {
public:
    using Pointer = std::shared_ptr<const Value>;
    // Makes the value to keep from the one kept now (null when none): the value and its weight, the heap the value
    // holds (the cache adds what keeping it under its key costs).
    using Maker = std::function<std::pair<Pointer, std::size_t>(const Value* present)>;

    // At most `budget` of weight is kept, spread over the shards; a value heavier than a shard's share is not kept.
    CommitCache(Database& db, std::size_t budget)
        : _db(db), _shardBudget(std::max<std::size_t>(1, budget / ShardCount)) {
        _db.AddListener(*this);
    }
    ~CommitCache() override { _db.RemoveListener(*this); }
    CommitCache(const CommitCache&) = delete;
    CommitCache& operator=(const CommitCache&) = delete;

    // The weight of everything kept.
    std::size_t Weight() {
        std::size_t total = 0;
        for (Shard& shard : _shards) {
            std::shared_lock lock(shard.mutex);
            total += shard.weight;
        }
        return total;
    }

    // The value kept for `key`, or null.
    Pointer Find(std::string_view key) {
        if (_db.InWrite()) {
            return nullptr;
        }
        Shard& shard = ShardOf(key);
        // Shared: finds never wait on each other, also when the thread of one of them is put aside mid-find.
        std::shared_lock lock(shard.mutex);
        auto found = shard.entries.find(key);
        return found == shard.entries.end() ? nullptr : found->second.value;
    }

    // Inside a read: keeps what `make` builds from the value kept now, unless a change to the shard was under way
    // or committed since the read began.
    void Keep(std::string_view key, const Maker& make) {
        if (_db.InWrite()) {
            return;
        }
        const std::uint64_t readStart = _db.ReadStart();
        Shard& shard = ShardOf(key);
        std::lock_guard lock(shard.mutex);
        if (shard.pending > 0 || shard.stamp > readStart) {
            return;
        }
        auto found = shard.entries.find(key);
        auto [value, valueWeight] = make(found == shard.entries.end() ? nullptr : found->second.value.get());
        const std::size_t weight = valueWeight + EntryWeight(key);
        if (found != shard.entries.end()) {
            shard.weight -= found->second.weight;
            shard.entries.erase(found);
        }
        if (!value || weight > _shardBudget) {
            return;
        }
        while (!shard.entries.empty() && shard.weight + weight > _shardBudget) {
            shard.weight -= shard.entries.begin()->second.weight;
            shard.entries.erase(shard.entries.begin());
        }
        shard.weight += weight;
        shard.entries.emplace(std::string(key), Entry{std::move(value), weight});
    }

    // Inside a write: what `key` stands for changes with this write.
    void Changed(std::string_view key) {
        if (!_db.InWrite()) {
            throw std::logic_error("a cached key changed outside a write");
        }
        _changed.emplace_back(key);
    }

    void BeforeCommit() override {
        for (const auto& key : _changed) {
            Shard& shard = ShardOf(key);
            std::lock_guard lock(shard.mutex);
            Drop(shard, key);
            ++shard.pending;
        }
    }

    void AfterCommit(std::uint64_t sequence) override {
        for (const auto& key : _changed) {
            Shard& shard = ShardOf(key);
            std::lock_guard lock(shard.mutex);
            Drop(shard, key);
            --shard.pending;
            shard.stamp = std::max(shard.stamp, sequence);
        }
        _changed.clear();
    }

private:
    static constexpr std::size_t ShardCount = 32;

    struct Entry {
        Pointer value;
        std::size_t weight = 0;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    struct Shard {
        std::shared_mutex mutex;
        std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> entries;
        std::size_t weight = 0;
        // Changes to keys of this shard between their commit's two calls.
        int pending = 0;
        // The sequence of the last commit that changed a key of this shard.
        std::uint64_t stamp = 0;
    };

    // The map's node for the key (its link, the key, the entry and the kept hash), the key's own text and the
    // node's share of the bucket array.
    static std::size_t EntryWeight(std::string_view key) {
        constexpr std::size_t node =
            HeapWeight::Block(sizeof(void*) + sizeof(std::pair<const std::string, Entry>) + sizeof(std::size_t));
        return node + (key.size() > 15 ? HeapWeight::Block(key.size() + 1) : 0) + sizeof(void*);
    }

    Shard& ShardOf(std::string_view key) { return _shards[KeyHash()(key) % ShardCount]; }

    static void Drop(Shard& shard, std::string_view key) {
        auto found = shard.entries.find(key);
        if (found != shard.entries.end()) {
            shard.weight -= found->second.weight;
            shard.entries.erase(found);
        }
    }

    Database& _db;
    const std::size_t _shardBudget;
    std::array<Shard, ShardCount> _shards;
    // The keys the writes of the current batch changed; only the writer thread touches them.
    std::vector<std::string> _changed;
};

} // namespace PetalServer
