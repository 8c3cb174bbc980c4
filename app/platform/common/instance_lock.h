#pragma once

// What came of asking for the data folder's lock.
enum class InstanceLock {
  taken,
  heldByAnotherProcess,
  // The folder cannot hold a lock file; the start goes on and the storage
  // fallbacks decide where data goes.
  unavailable,
};

// Takes the lock file "voxtrail.lock" in the application-support folder for
// the rest of the process's life, so that two processes never share one
// database. A lock left behind by a process that has ended is taken over,
// however old or new it is; a live holder keeps it however long it has run.
InstanceLock lockDataFolder();
