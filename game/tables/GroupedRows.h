#pragma once

#include <memory>
#include <type_traits>
#include <vector>

// Look-ups shared by the tables that keep their rows in groups (a category's or an area's `list`). Groups and rows
// are searched in stored order and the first match wins, so a repeated key behaves the same in every table; empty row
// slots are skipped, never dereferenced.
namespace GroupedRows {

// Every group's list appended in group order, empty slots included (validation reports them).
template <class Group> auto Flatten(const std::vector<Group>& groups) {
    std::vector<typename decltype(Group::list)::value_type> all;
    for (const Group& group : groups)
        all.insert(all.end(), group.list.begin(), group.list.end());
    return all;
}

// The first group whose `field` holds `value`, or null.
template <class Group, class Key>
const Group* FindGroup(const std::vector<Group>& groups, Key Group::*field, const std::type_identity_t<Key>& value) {
    for (const Group& group : groups)
        if (group.*field == value)
            return &group;
    return nullptr;
}

// The `field` of every group, in group order.
template <class Group, class Key> std::vector<Key> GroupKeys(const std::vector<Group>& groups, Key Group::*field) {
    std::vector<Key> keys;
    keys.reserve(groups.size());
    for (const Group& group : groups)
        keys.push_back(group.*field);
    return keys;
}

// The list of the first group whose `field` holds `value`; null when no group has it.
template <class Group, class Key>
auto FindList(const std::vector<Group>& groups, Key Group::*field, const std::type_identity_t<Key>& value) -> const
    decltype(Group::list)* {
    const Group* group = FindGroup(groups, field, value);
    return group ? &group->list : nullptr;
}

// The first row whose `id` equals `id`, or null.
template <class Unit, class Id> std::shared_ptr<Unit> FindById(const std::vector<std::shared_ptr<Unit>>& rows, Id id) {
    for (const auto& row : rows)
        if (row && row->id == id)
            return row;
    return nullptr;
}

// The first row, groups in order, whose `id` equals `id`, or null.
template <class Group, class Id> auto FindByIdInGroups(const std::vector<Group>& groups, Id id) {
    for (const Group& group : groups)
        if (auto row = FindById(group.list, id))
            return row;
    return typename decltype(Group::list)::value_type();
}

} // namespace GroupedRows
