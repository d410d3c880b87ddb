#pragma once

#include <QList>
#include <QString>
#include <optional>

// The component links of one product (the parent) as the component editor
// FrmProd_link keeps them in `bomlist`: a quantity typed against a
// candidate links it or changes its link, 0 removes it, and the whole list
// of another product can be copied. No link makes a product a component of
// itself, directly or below its components; each write is one transaction
// and tells its refusals once it has ended.
namespace BomLinks {

inline const char* const kFormName = "FrmProd_link";

struct Candidate {
  QString code;
  QString className;
  QString name;
  QString norm;
  std::optional<double> qnt;  // the link's quantity; none while not linked
};

// Every semi-finished product and raw material of a class but the parent,
// whatever the place; with a filter only those whose name contains it
// (its own "%" and "_" act as wildcards). The linked ones first, each
// group by class name, name, norm and code. A failed query has shown its
// box and gives none.
QList<Candidate> Candidates(const QString& parent, const QString& filter);

// The quantity typed against a candidate, as typed (negatives too). Not 0:
// the link is changed, or made unless the parent already lies in the
// candidate's own structure ("연결 불능"). 0: after "연결을 해제합니까?" (No
// the default) the link is removed; a candidate that was not linked is
// told. True when the change was written.
bool SetQuantity(const QString& parent, const QString& component, double qnt);

// The links of `source` copied onto the parent in place of its own, in one
// transaction. Refused: the parent itself as source, and a source whose
// structure holds the parent (the copy would make a loop). The number of
// links copied, told to the user; -1 when nothing was written.
int CopyLinks(const QString& parent, const QString& source);

// The prompt of the input box that asks for the source's search text.
QString CopyPrompt();

}  // namespace BomLinks
