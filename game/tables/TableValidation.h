#pragma once

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The one validation every table runs over its rows: each slot must hold a row, the row's key must keep the table's
// rule, and no key may repeat. The first bad row logs one error line in the table's own message form and ends the
// validation with false; an empty list passes.
class TableValidation {
    // The type of a row's `id`.
    template <class Row> using IdOf = std::remove_cvref_t<decltype(std::declval<const Row&>().id)>;

public:
    enum class Form {
        Dash,
        Colon,
        Layout,
        Staff,
        Parenthesised,
        Kind,
        Balloon,
        FishingLevel,
        Level,
        Pass,
        Reconnection
    };

    static std::string EmptyMessage(Form form, std::string_view table, std::size_t index) {
        const bool colon = form == Form::Colon || form == Form::Pass;
        return engine::Format(colon ? "{0}::{1}: 테이블내 데이터가 비어있음. idx={2}"
                                    : "{0}::{1} - 테이블내 데이터가 비어있음. idx={2}",
                              table, "Initialize", index);
    }

    static std::string InvalidMessage(Form form, std::string_view table, std::size_t index, std::string_view key) {
        return engine::Format(InvalidPattern(form), table, "Initialize", index, key);
    }

    static std::string DuplicateMessage(Form form, std::string_view table, std::size_t index, std::string_view key) {
        return engine::Format(DuplicatePattern(form), table, "Initialize", index, key);
    }

    // `key` gives a row's key, `isInvalid` (may be empty: no rule) tells a key that breaks the rule, `keyText` writes
    // a key for the message (an enumerated key by its enumerator's name), `extra` (may be empty) runs the table's own
    // checks after the duplicate test and logs its own line when it fails.
    template <class Row, class Key>
    static bool IsValidList(std::string_view table, const std::vector<std::shared_ptr<Row>>& list, Form form,
                            const std::function<Key(const Row&)>& key, const std::function<bool(const Key&)>& isInvalid,
                            const std::function<std::string(const Key&)>& keyText,
                            const std::function<bool(const Row&, std::size_t)>& extra = {}) {
        std::set<Key> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Row* row = list[i].get();
            if (!row) {
                engine::Log::Error(EmptyMessage(form, table, i));
                return false;
            }
            Key k = key(*row);
            if (isInvalid && isInvalid(k)) {
                engine::Log::Error(InvalidMessage(form, table, i, keyText(k)));
                return false;
            }
            if (!seen.insert(k).second) {
                engine::Log::Error(DuplicateMessage(form, table, i, keyText(k)));
                return false;
            }
            if (extra && !extra(*row, i))
                return false;
        }
        return true;
    }

    // The usual rule of a table keyed by its rows' `id`: unique, and invalid when not above 0; written as a number.
    template <class Row>
    static bool IsValidIdList(std::string_view table, const std::vector<std::shared_ptr<Row>>& list, Form form,
                              const std::function<bool(const std::type_identity_t<Row>&, std::size_t)>& extra = {}) {
        return IsValidIdList<Row>(
            table, list, form, [](const IdOf<Row>& id) { return id <= 0; }, extra);
    }

    // The same with the table's own rule for an invalid id.
    template <class Row>
    static bool IsValidIdList(std::string_view table, const std::vector<std::shared_ptr<Row>>& list, Form form,
                              const std::function<bool(const IdOf<Row>&)>& isInvalid,
                              const std::function<bool(const std::type_identity_t<Row>&, std::size_t)>& extra = {}) {
        return IsValidList<Row, IdOf<Row>>(
            table, list, form, [](const Row& row) { return row.id; }, isInvalid,
            [](const IdOf<Row>& id) { return std::to_string(id); }, extra);
    }

private:
    static const char* InvalidPattern(Form form) {
        switch (form) {
        case Form::Colon:
            return "{0}::{1}: 유효하지 않는 ID. idx={2}, id={3}";
        case Form::Layout:
            return "{0}::{1} - 유효하지 않는 ID. idx({2}), facilityLayout({3})";
        case Form::Staff:
            return "{0}::{1} - 유효하지 않는 ID. idx({2}), staff({3})";
        case Form::Parenthesised:
            return "{0}::{1} - 유효하지 않는 ID. idx({2}), id({3})";
        case Form::FishingLevel:
            return "{0}::{1} - 유효하지 않는 fishingLevel. idx={2}, fishingLevel={3}";
        case Form::Level:
            return "{0}::{1} - 유효하지 않는 level. idx={2}, level={3}";
        default:
            return "{0}::{1} - 유효하지 않는 ID. idx={2}, id={3}";
        }
    }

    static const char* DuplicatePattern(Form form) {
        switch (form) {
        case Form::Colon:
            return "{0}::{1}: 중복 id 발견. idx={2}, id={3}";
        case Form::Layout:
            return "{0}::{1} - 중복 레이아웃 발견. idx({2}), facilityLayout({3})";
        case Form::Staff:
            return "{0}::{1} - 중복 배치 발견. idx({2}), staff({3})";
        case Form::Parenthesised:
            return "{0}::{1} - 중복 id 발견. idx({2}), id({3})";
        case Form::Kind:
            return "{0}::{1} - 중복 종류 발견. idx({2}), kind({3})";
        case Form::Balloon:
            return "{0}::{1} - 중복 종류 발견. idx({2}), code({3})";
        case Form::FishingLevel:
            return "{0}::{1} - 중복 fishingLevel 발견. idx={2}, fishingLevel={3}";
        case Form::Level:
            return "{0}::{1} - 중복 level 발견. idx={2}, level={3}";
        case Form::Pass:
            return "{0}::{1}: 중복 조건값 발견. idx={2}, id={3}";
        default:
            return "{0}::{1} - 중복 id 발견. idx={2}, id={3}";
        }
    }
};
