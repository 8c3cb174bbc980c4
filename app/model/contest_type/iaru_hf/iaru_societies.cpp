#include "contest_type/iaru_hf/iaru_societies.h"

#include <QHash>

namespace {

// IARU member societies as listed by the IARU (iaru.org, "Member Societies"),
// by the DXCC entity of the society's country.
const QHash<int, QString>& societiesByEntity() {
  static const QHash<int, QString> societies = {
      {1, QStringLiteral("RAC")},     {54, QStringLiteral("SRR")},
      {50, QStringLiteral("FMRE")},   {100, QStringLiteral("RCA")},
      {108, QStringLiteral("LABRE")}, {112, QStringLiteral("RCCH")},
      {116, QStringLiteral("LCRA")},  {136, QStringLiteral("RCP")},
      {137, QStringLiteral("KARL")},  {145, QStringLiteral("LRAL")},
      {146, QStringLiteral("LRMD")},  {148, QStringLiteral("RCV")},
      {150, QStringLiteral("WIA")},   {170, QStringLiteral("NZART")},
      {206, QStringLiteral("OEVSV")}, {209, QStringLiteral("UBA")},
      {212, QStringLiteral("BFRA")},  {221, QStringLiteral("EDR")},
      {223, QStringLiteral("RSGB")},  {224, QStringLiteral("SRAL")},
      {227, QStringLiteral("REF")},   {230, QStringLiteral("DARC")},
      {236, QStringLiteral("RAAG")},  {239, QStringLiteral("MRASZ")},
      {242, QStringLiteral("IRA")},   {245, QStringLiteral("IRTS")},
      {248, QStringLiteral("ARI")},   {263, QStringLiteral("VERON")},
      {266, QStringLiteral("NRRL")},  {269, QStringLiteral("PZK")},
      {272, QStringLiteral("REP")},   {275, QStringLiteral("FRR")},
      {281, QStringLiteral("URE")},   {284, QStringLiteral("SSA")},
      {287, QStringLiteral("USKA")},  {288, QStringLiteral("UARL")},
      {291, QStringLiteral("ARRL")},  {296, QStringLiteral("SRS")},
      {299, QStringLiteral("MARTS")}, {318, QStringLiteral("CRSA")},
      {321, QStringLiteral("HARTS")}, {324, QStringLiteral("ARSI")},
      {327, QStringLiteral("ORARI")}, {336, QStringLiteral("IARC")},
      {339, QStringLiteral("JARL")},  {375, QStringLiteral("PARA")},
      {381, QStringLiteral("SARTS")}, {386, QStringLiteral("CTARL")},
      {387, QStringLiteral("RAST")},  {390, QStringLiteral("TRAC")},
      {462, QStringLiteral("SARL")},  {497, QStringLiteral("HRS")},
      {499, QStringLiteral("ZRS")},   {503, QStringLiteral("CRC")},
      {504, QStringLiteral("SZR")},   {52, QStringLiteral("ERAU")},
  };
  return societies;
}

}  // namespace

std::optional<QString> iaruSocietyOf(int dxccId) {
  const auto found = societiesByEntity().constFind(dxccId);
  if (found == societiesByEntity().constEnd()) return std::nullopt;
  return *found;
}
