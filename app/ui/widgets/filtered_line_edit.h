#pragma once

#include <QLineEdit>
#include <memory>
#include <vector>

#include "common/text_input_filters.h"

class FilterValidator;

// A line edit whose every change passes through its filters, in order, before
// it is shown. `textEdited` reports the filtered text of the user's edits.
class FilteredLineEdit : public QLineEdit {
 public:
  using Filters = std::vector<std::shared_ptr<const TextInputFilter>>;

  explicit FilteredLineEdit(QWidget* parent = nullptr);
  ~FilteredLineEdit() override;

  // Applies to the changes from now on.
  void setFilters(Filters filters);

 private:
  FilterValidator* validator_;
};
