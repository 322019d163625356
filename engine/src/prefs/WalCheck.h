#pragma once
// What SQLite's recovery of a write-ahead log will do, found by reading the log the same way:
// frames count up to the last valid commit; a damaged frame (one flipped bit is enough) ends the
// log there, and every transaction committed after it is dropped without a word from SQLite.
#include <string>

namespace ls {

struct WalReport {
    int keptTransactions = 0;
    int droppedTransactions = 0; // committed after a damaged frame
    // Empty when nothing committed is dropped (no log, a clean one, or one ending in a torn write).
    std::string problem;
};

WalReport checkWriteAheadLog(const std::string& walPath);

} // namespace ls
