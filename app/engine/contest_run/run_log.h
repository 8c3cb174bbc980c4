#pragma once

#include <QList>
#include <QString>

#include "common/channel.h"
#include "db/table/qso_table.h"

// The contacts of one run, in the order they were logged, kept in memory as
// the run's one list of them: the operator's serial number, the duplicates,
// the score and the rate follow from it. Each
// contact is published once, after it was added.
class RunLog {
 public:
  // Adds `contact` and publishes it.
  void append(const QsoTableData& contact);

  const QList<QsoTableData>& contacts() const { return contacts_; }
  // The serial number of the operator's next exchange: one more than the
  // contacts logged so far, duplicates included.
  int nextSerialNumber() const { return static_cast<int>(contacts_.size()) + 1; }

  // Every contact after it was added.
  Channel<QsoTableData>& contactStream() { return contactChannel_; }

 private:
  QList<QsoTableData> contacts_;
  Channel<QsoTableData> contactChannel_;
};
