/*
 * Keeps field definitions, finished records and one pending record, and enforces the order of
 * calls. Fields are appended while the record set is closed, and open() fixes them. Each record
 * then goes through addNew(), one setValue() per field and update(). Misuse raises RuntimeError
 * with the data-access numbers from the header, and value() reads are bounds-checked.
 */
#include "charts/recordset.h"

#include "form/runtimeerror.h"
#include "form/utf8.h"

namespace vantrel::charts {

using form::RuntimeError;

// Names are compared exactly through fieldIndex, so "Legend" and "legend" count as two fields.
void Recordset::appendField(FieldDef field) {
    if (state_ == RecordsetState::Open)
        throw RuntimeError(errRsOperationOpen, "Operation is not allowed when the object is open.");
    if (fieldIndex(field.name) >= 0)
        throw RuntimeError(errRsAlreadyInList, "Object is already in collection. Cannot append.");
    fields_.push_back(std::move(field));
}

void Recordset::open() {
    if (state_ == RecordsetState::Open)
        throw RuntimeError(errRsOperationOpen, "Operation is not allowed when the object is open.");
    // Opening always starts with no records, even after a close that kept the fields.
    records_.clear();
    adding_ = false;
    state_ = RecordsetState::Open;
}

void Recordset::close() {
    if (state_ == RecordsetState::Closed)
        throw RuntimeError(errRsOperationClosed, "Operation is not allowed when the object is closed.");
    records_.clear();
    // Also drops a record begun with addNew but not yet updated, so setValue then fails with 3021
    // until the next addNew.
    pending_.clear();
    adding_ = false;
    state_ = RecordsetState::Closed;
}

void Recordset::addNew() {
    if (state_ == RecordsetState::Closed)
        throw RuntimeError(errRsOperationClosed, "Operation is not allowed when the object is closed.");
    // Every field starts as Null. The nullable check runs only in setValue, so a field left unset
    // stays Null in the stored record.
    pending_.assign(fields_.size(), FieldValue{});
    adding_ = true;
}

void Recordset::setValue(const std::string& fieldName, FieldValue value) {
    const int f = fieldIndex(fieldName);
    if (f < 0)
        throw RuntimeError(
            errRsItemNotFound,
            "Item cannot be found in the collection corresponding to the requested name or ordinal.");
    if (!adding_)
        throw RuntimeError(errRsNoCurrentRecord,
                           "Either BOF or EOF is True, or the current record has been deleted.");
    const FieldDef& def = fields_[static_cast<std::size_t>(f)];
    if (std::holds_alternative<std::monostate>(value)) {
        if (!def.nullable) throw RuntimeError(form::errTypeMismatch, "Type mismatch");
    } else if (def.type == FieldType::Double) {
        if (!std::holds_alternative<double>(value))
            throw RuntimeError(form::errTypeMismatch, "Type mismatch");
    } else {
        if (!std::holds_alternative<std::string>(value))
            throw RuntimeError(form::errTypeMismatch, "Type mismatch");
        // The size is counted in UTF-8 characters, not bytes, so a 40-character label with
        // accented letters still fits VarChar(40).
        if (form::utf8::length(std::get<std::string>(value)) > def.definedSize)
            throw RuntimeError(form::errTypeMismatch, "Type mismatch");
    }
    pending_[static_cast<std::size_t>(f)] = std::move(value);
}

void Recordset::update() {
    if (!adding_)
        throw RuntimeError(errRsNoCurrentRecord,
                           "Either BOF or EOF is True, or the current record has been deleted.");
    records_.push_back(std::move(pending_));
    pending_.clear();
    adding_ = false;
}

const FieldValue& Recordset::value(int record, int field) const {
    // A single check covers both indexes; for example, record 6 of a six-record set raises error
    // 9.
    if (record < 0 || record >= recordCount() || field < 0 || field >= fieldCount())
        throw RuntimeError(form::errSubscriptOutOfRange, "Subscript out of range");
    return records_[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)];
}

int Recordset::fieldIndex(const std::string& name) const {
    // A linear search for the first match; appendField keeps names unique, so at most one can
    // match.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace vantrel::charts
