#pragma once

#include <QRegularExpression>
#include <QString>

// A field's text and cursor position (0 to the text's length).
struct TextEditValue {
  QString text;
  int cursor = 0;
  friend bool operator==(const TextEditValue&, const TextEditValue&) = default;
};

// One step of a field's input filtering: given the value before an edit and
// the edited value, the value the field takes instead. A field applies its
// filters in order, each to the previous one's result.
class TextInputFilter {
 public:
  virtual ~TextInputFilter() = default;
  virtual TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                         const TextEditValue& newValue) const = 0;
};

// Upper-cases the text. An input method's composition is not part of a
// field's text until it is committed, so it shows as typed and is upper-cased
// when it ends.
class UpperCaseTextFormatter : public TextInputFilter {
 public:
  TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                 const TextEditValue& newValue) const override;
};

// At most `maxLength` characters: an edit that would go beyond refuses the
// character typed into a full field and cuts anything longer to the limit.
class LengthLimitFilter : public TextInputFilter {
 public:
  explicit LengthLimitFilter(int maxLength) : maxLength_(maxLength) {}
  TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                 const TextEditValue& newValue) const override;

 private:
  int maxLength_;
};

// Keeps only the parts of the text that `allowed` matches, dropping the rest
// silently; the cursor stays after the same kept character.
class AllowedCharactersFilter : public TextInputFilter {
 public:
  explicit AllowedCharactersFilter(QRegularExpression allowed) : allowed_(std::move(allowed)) {}
  TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                 const TextEditValue& newValue) const override;

 private:
  QRegularExpression allowed_;
};
