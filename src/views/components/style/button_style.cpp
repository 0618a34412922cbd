#include "views/components/style/button_style.h"

#include <QHash>
#include <utility>

namespace tavirel {

namespace {

QString kind_color(const std::optional<QString>& type) {
    static const QHash<QString, QString> kinds = {
        {"accept", "#4CAF50"},
        {"cancel", "#9E9E9E"},
        {"sms_normal", "#17a2b8"},
        {"default", "#17a2b8"},
        {"main_page_schedule", "#0f6674"},
        {"calm_green", "#A5D6A7"},
        {"calm_blue", "#90CAF9"},
        {"calm_gray", "#CFD8DC"},
        {"night_mode", "#2E3B4E"},
        {"batch_submit_button", "#64B5F6"},
        {"export_report_button", "#FFB74D"},
        {"soft_green", "#AED581"},
        {"soft_blue", "#64B5F6"},
        {"soft_orange", "#FFB74D"},
        {"search", "#AED581"},
        {"delete", "#E57373"},
        {"add", "#81C784"},
        {"grop", "#64B5F6"},
        {"edit", "#B0BEC5"},
        {"print", "#BA68C8"},
        {"report", "#5C6BC0"},
        {"sms", "#4FC3F7"},
        {"select", "#4DB6AC"},
        {"retry", "#FFD54F"},
    };
    if (!type) return QStringLiteral("#4CAF50");
    return kinds.value(*type, QStringLiteral("#4CAF50"));
}

std::pair<QString, QString> shades(const QString& background) {
    static const QHash<QString, std::pair<QString, QString>> table = {
        {"#4CAF50", {"#45a049", "#3e8e41"}}, {"#f44336", {"#e53935", "#d32f2f"}},
        {"#9E9E9E", {"#bdbdbd", "#9e9e9e"}}, {"#17a2b8", {"#138496", "#117a8b"}},
        {"#0f6674", {"#0c5963", "#0a4d58"}}, {"#A5D6A7", {"#81C784", "#66BB6A"}},
        {"#90CAF9", {"#64B5F6", "#42A5F5"}}, {"#CFD8DC", {"#B0BEC5", "#90A4AE"}},
        {"#2E3B4E", {"#1C2635", "#101820"}}, {"#AED581", {"#9CCC65", "#8BC34A"}},
        {"#64B5F6", {"#42A5F5", "#2196F3"}}, {"#FFB74D", {"#FFA726", "#FB8C00"}},
        {"#FFCC80", {"#FFB74D", "#FFA726"}}, {"#BA68C8", {"#AB47BC", "#9C27B0"}},
        {"#4FC3F7", {"#29B6F6", "#039BE5"}}, {"#B0BEC5", {"#90A4AE", "#78909C"}},
        {"#E57373", {"#EF5350", "#E53935"}}, {"#81C784", {"#66BB6A", "#4CAF50"}},
        {"#5C6BC0", {"#3949AB", "#303F9F"}}, {"#4DB6AC", {"#26A69A", "#009688"}},
        {"#FFD54F", {"#FFCA28", "#FFB300"}},
    };
    auto it = table.constFind(background);
    if (it == table.constEnd()) return {QStringLiteral("#bdbdbd"), QStringLiteral("#9e9e9e")};
    return *it;
}

}  // namespace

QString button_style(const ButtonStyleOptions& options) {
    QString padding = options.padding;
    int min_width = options.min_width;
    int min_height = options.min_height;
    bool bold = options.bold;
    if (options.compact) {
        padding = QStringLiteral("2px 6px");
        min_width = 20;
        min_height = 16;
        bold = false;
    } else if (options.small) {
        padding = QStringLiteral("4px 8px");
        min_width = 24;
        min_height = 20;
    }
    const QString background =
        options.background_color ? *options.background_color : kind_color(options.type);
    const auto [hover, pressed] = shades(background);
    return QStringLiteral(
               "QPushButton {\n"
               "    background-color: %1;\n"
               "    color: %2;\n"
               "    font-weight: %3;\n"
               "    border-radius: 6px;\n"
               "    padding: %4;\n"
               "    min-width: %5px;\n"
               "    min-height: %6px;\n"
               "}\n"
               "QPushButton:hover {\n"
               "    background-color: %7;\n"
               "}\n"
               "QPushButton:pressed {\n"
               "    background-color: %8;\n"
               "}\n"
               "QPushButton:disabled {\n"
               "    background-color: #ccc;\n"
               "    color: #666;\n"
               "}\n"
               "QPushButton#ok_button {\n"
               "    background-color: #4CAF50;\n"
               "    color: white;\n"
               "}\n"
               "QPushButton#ok_button:hover {\n"
               "    background-color: #45a049;\n"
               "}\n"
               "QPushButton#ok_button:pressed {\n"
               "    background-color: #3e8e41;\n"
               "}\n"
               "QPushButton#cancel_button {\n"
               "    background-color: #f44336;\n"
               "    color: white;\n"
               "}\n"
               "QPushButton#cancel_button:hover {\n"
               "    background-color: #e53935;\n"
               "}\n"
               "QPushButton#cancel_button:pressed {\n"
               "    background-color: #d32f2f;\n"
               "}\n")
        .arg(background, options.font_color, bold ? QStringLiteral("bold") : QStringLiteral("normal"),
             padding, QString::number(min_width), QString::number(min_height), hover, pressed);
}

QString button_style(const QString& type) {
    ButtonStyleOptions o;
    o.type = type;
    return button_style(o);
}

}  // namespace tavirel
