#pragma once
// A disconnected record set built in memory: typed, named fields in append order and records in insertion
// order. The chart tab builds one per reload and binds the chart to it.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vantrel::charts {

// Field types by their data-access numbers.
enum class FieldType : int { Double = 5, VarChar = 200 };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Double;
    int definedSize = 0;  // characters, for VarChar
    bool nullable = true;
};

// A field's value: Null, a number or a text.
using FieldValue = std::variant<std::monostate, double, std::string>;

enum class RecordsetState : int { Closed = 0, Open = 1 };

// Error numbers of the record set, as the data-access layer raises them.
inline constexpr int errRsItemNotFound = 3265;     // no field of that name
inline constexpr int errRsAlreadyInList = 3367;    // a field of that name exists already
inline constexpr int errRsOperationClosed = 3704;  // not allowed while closed
inline constexpr int errRsOperationOpen = 3705;    // not allowed while open
inline constexpr int errRsNoCurrentRecord = 3021;  // AddNew/Update out of order

class Recordset {
public:
    // Appends a field; only while closed (3705). A name already present (exact) fails with 3367.
    void appendField(FieldDef field);
    // Opens without source or connection; fields are fixed from now on.
    void open();
    // Closes and drops the records; the fields stay.
    void close();
    RecordsetState state() const { return state_; }

    // Starts a new record with every field Null (3704 while closed). Update appends it.
    void addNew();
    // Sets a field of the record being added by its name: 3265 when there is no such field, 3021 without
    // addNew, 13 for a text in a Double field or a number in a text field, 3367-free. A text longer than
    // the field's defined size fails with error 13 as well.
    void setValue(const std::string& fieldName, FieldValue value);
    // Appends the record being added; the record set stays on it (its last record).
    void update();

    const std::vector<FieldDef>& fields() const { return fields_; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    int recordCount() const { return static_cast<int>(records_.size()); }
    // Value of record r (0-based) in field f (0-based); error 9 outside.
    const FieldValue& value(int record, int field) const;
    // 0-based index of the named field, -1 when there is none.
    int fieldIndex(const std::string& name) const;

private:
    std::vector<FieldDef> fields_;
    std::vector<std::vector<FieldValue>> records_;
    std::vector<FieldValue> pending_;
    bool adding_ = false;
    RecordsetState state_ = RecordsetState::Closed;
};

}  // namespace vantrel::charts
