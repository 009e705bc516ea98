#include "calculator/clscalc6_dec_binary_hex.h"

#include <utility>

#include "form/runtimeerror.h"

namespace vantrel::calculator {

using form::RuntimeError;

std::string clsCalc6_Dec_Binary_Hex::removeLeadingZeros(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == '0') ++i;
    return i == text.size() ? std::string("0") : std::string(text.substr(i));
}

std::string clsCalc6_Dec_Binary_Hex::Display_Decimal() const {
    return generalText(decimal_);
}
std::string clsCalc6_Dec_Binary_Hex::Display_Binary() const {
    return removeLeadingZeros(binary_);
}
std::string clsCalc6_Dec_Binary_Hex::Display_Hex() const {
    return hex_;
}

void clsCalc6_Dec_Binary_Hex::mDecimal(double value) {
    decimal_ = value;
}
void clsCalc6_Dec_Binary_Hex::mBinary(std::string text) {
    binary_ = std::move(text);
}
void clsCalc6_Dec_Binary_Hex::mHex(std::string text) {
    hex_ = std::move(text);
}

// A failed conversion is absorbed here: the field keeps the 0 or "" it was given first.
void clsCalc6_Dec_Binary_Hex::calcBinary_using_Decimal() {
    binary_.clear();
    try {
        binary_ = calc_.DecimalToBinary(decimal_);
    } catch (const RuntimeError&) {
    }
}

void clsCalc6_Dec_Binary_Hex::calcHex_using_Decimal() {
    hex_.clear();
    try {
        hex_ = calc_.MyHex(decimal_);
    } catch (const RuntimeError&) {
    }
}

void clsCalc6_Dec_Binary_Hex::calcDecimal_using_Binary() {
    decimal_ = 0;
    try {
        decimal_ = calc_.BinaryToDecimal(binary_);
    } catch (const RuntimeError&) {
    }
}

void clsCalc6_Dec_Binary_Hex::calcHex_using_Binary() {
    hex_ = calc_.BinaryToHex(binary_);
}

void clsCalc6_Dec_Binary_Hex::calcDecimal_using_Hex() {
    decimal_ = 0;
    try {
        decimal_ = calc_.readHexNumber(hex_);
    } catch (const RuntimeError&) {
    }
}

// Reads the hex text strictly so that a text too long for 64 bits is refused (left empty) rather than
// turned into the binary text of 0.
void clsCalc6_Dec_Binary_Hex::calcBinary_using_Hex() {
    binary_.clear();
    try {
        binary_ = calc_.DecimalToBinary(calc_.readHexNumber(hex_));
    } catch (const RuntimeError&) {
    }
}

}  // namespace vantrel::calculator
