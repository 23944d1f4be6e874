#pragma once

// The production files read back as the tests check them: the fixed-width
// records of the BPA files field by field, and the attendances of a
// production XML file.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The lines of a BPA file without their CR LF; the test fails unless every
// line ends with CR LF and holds no other line break.
QList<QByteArray> linhasBPA(const QString& caminho);
// Field n (from 1) of the header record "01", of a record "02" (BPA-C) and of
// a record "03" (BPA-I).
QByteArray campoCab(const QByteArray& linha, int n);
QByteArray campoC(const QByteArray& linha, int n);
QByteArray campoI(const QByteArray& linha, int n);

// The children of each "atendimento" of a production XML file, in order:
// name=text, the resources as name=type:quantity,...
QList<QStringList> atendimentosXML(const QString& caminho);
