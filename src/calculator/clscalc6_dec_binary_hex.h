#pragma once
// Calculator 6: one whole number in decimal, binary and hexadecimal.
#include <string>
#include <string_view>

#include "calculator/clscalculator.h"

namespace vantrel::calculator {

class clsCalc6_Dec_Binary_Hex {
public:
    std::string Display_Decimal() const;  // general text of mDecimal, not rounded
    std::string Display_Binary() const;   // mBinary without leading "0" characters; "0" when none remain
    std::string Display_Hex() const;      // mHex unchanged

    void mDecimal(double value);     // stores unchanged
    void mBinary(std::string text);  // stores unchanged, leading zeros included
    void mHex(std::string text);     // stores unchanged

    double mDecimal() const { return decimal_; }
    const std::string& mBinary() const { return binary_; }
    const std::string& mHex() const { return hex_; }

    // Each recomputes one stored field. A conversion that fails (a value that is no whole number >= 0, a
    // binary text beyond the double range, a hex text of more than 16 significant digits or with a non-hex
    // character) leaves the field at 0 or the empty text.
    void calcBinary_using_Decimal();  // DecimalToBinary(mDecimal)
    void calcHex_using_Decimal();     // MyHex(mDecimal)
    void calcDecimal_using_Binary();  // BinaryToDecimal(mBinary)
    void calcHex_using_Binary();      // BinaryToHex(mBinary)
    void calcDecimal_using_Hex();     // mHex read as an unsigned hex whole number
    void calcBinary_using_Hex();      // DecimalToBinary of mHex read as an unsigned hex whole number

private:
    static std::string removeLeadingZeros(std::string_view text);
    clsCalculator calc_;
    double decimal_ = 255;
    std::string binary_ = "11111111";
    std::string hex_ = "FF";
};

}  // namespace vantrel::calculator
