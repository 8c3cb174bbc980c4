#pragma once

#include <QWidget>

class FilteredLineEdit;

// A text field with an outlined border and its label on the border's top
// edge, in the monospace font.
class OutlinedTextField : public QWidget {
 public:
  OutlinedTextField(const QString& label, QWidget* parent = nullptr);

  FilteredLineEdit& edit() const { return *edit_; }

 private:
  FilteredLineEdit* edit_;
};
