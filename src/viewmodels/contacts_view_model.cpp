#include "viewmodels/contacts_view_model.h"

#include <QRegularExpression>
#include <QString>

namespace tavirel {

ContactsViewModel::ContactsViewModel(std::shared_ptr<StudentRepositoryInterface> student_repo,
                                     std::shared_ptr<TeacherRepositoryInterface> teacher_repo)
    : student_repo(std::move(student_repo)), teacher_repo(std::move(teacher_repo)) {}

std::string ContactsViewModel::normalize_iranian_mobile(const std::string& number) const {
    static const QRegularExpression prefix(QStringLiteral("^(\\+98|0098|98)"));
    static const QRegularExpression bare(QStringLiteral("^9\\d{9}$"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression mobile(QStringLiteral("^09\\d{9}$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    QString text = QString::fromStdString(number).trimmed();
    text.remove(QChar(u' '));
    text.remove(QChar(u'-'));
    text.replace(prefix, QStringLiteral("0"));
    if (bare.match(text).hasMatch()) text.prepend(u'0');
    return mobile.match(text).hasMatch() ? text.toStdString() : std::string();
}

}  // namespace tavirel
