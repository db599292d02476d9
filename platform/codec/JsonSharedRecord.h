#pragma once
// JSON form of records held by shared pointer. Master-data records are shared
// between the document, the databases and everything built from them, so their
// lists hold std::shared_ptr<T>. Reading always yields a record: a JSON null in
// a list becomes a default-constructed record, so lists never hold empty slots.
#include <memory>
#include <nlohmann/json.hpp>

namespace nlohmann {

template <typename T>
struct adl_serializer<std::shared_ptr<T>> {
    template <class BasicJsonType>
    static void to_json(BasicJsonType& j, const std::shared_ptr<T>& value) {
        if (value)
            j = *value;
        else
            j = nullptr;
    }
    template <class BasicJsonType>
    static void from_json(const BasicJsonType& j, std::shared_ptr<T>& value) {
        auto record = std::make_shared<T>();
        if (!j.is_null()) j.get_to(*record);
        value = std::move(record);
    }
};

}  // namespace nlohmann
