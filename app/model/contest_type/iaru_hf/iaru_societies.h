#pragma once

#include <QString>
#include <optional>

// The abbreviation of the IARU member society of a DXCC entity, which its HQ
// station sends in the IARU HF contest; absent for an entity without one.
std::optional<QString> iaruSocietyOf(int dxccId);
