#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// A small window standing in for the receipt, payment and cash-book slips
// that open the finance editors and pickers: it offers the callbacks they
// will offer and notes, for each call, what such a slip reads from the
// editor while it is still open.
class SlipStandIn : public QWidget {
  Q_OBJECT

 public:
  struct Call {
    QString method;
    int mode = 0;
    QStringList read;
  };
  QList<Call> calls;

  // A bill: number, face value, issuer, remarks, due date.
  Q_INVOKABLE void SyncUpdateBNote(QWidget* Frm, int eUpdateMode);
  // A bank account: code, bank, account name, number (fields 0, 2, 3, 1).
  Q_INVOKABLE void SyncUpdateBBook(QWidget* Frm, int eUpdateMode);
  // A card: code and name (fields 0 and 1).
  Q_INVOKABLE void SyncUpdateCRCard(QWidget* Frm, int eUpdateMode);
  // An account, by value.
  Q_INVOKABLE void SyncUpdateACNT(int code, const QString& name, int gubun, int eUpdateMode);
};
