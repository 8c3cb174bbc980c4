#include "widgets/filtered_line_edit.h"

#include <QValidator>

// Qt asks the validator about every change of the text, the program's and the
// user's, and shows what it turns the text into.
class FilterValidator : public QValidator {
 public:
  using QValidator::QValidator;

  FilteredLineEdit::Filters filters;

  State validate(QString& input, int& position) const override {
    TextEditValue value{input, position};
    for (const auto& filter : filters) value = filter->formatEditUpdate(accepted_, value);
    input = value.text;
    position = value.cursor;
    accepted_ = value;
    return Acceptable;
  }

 private:
  // The value before the change being validated.
  mutable TextEditValue accepted_;
};

FilteredLineEdit::FilteredLineEdit(QWidget* parent)
    : QLineEdit(parent), validator_(new FilterValidator(this)) {
  setValidator(validator_);
}

FilteredLineEdit::~FilteredLineEdit() = default;

void FilteredLineEdit::setFilters(Filters filters) {
  validator_->filters = std::move(filters);
}
