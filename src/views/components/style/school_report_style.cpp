/*
 * Supplies the fixed CSS of a right-to-left HTML report, with the print rules placed after the
 * screen rules they change, so that the printed page takes the later values.
 */
#include "views/components/style/school_report_style.h"

namespace tavirel {

// On paper the body's padding falls from 20px to 10px at the top and sides and to 0 at the foot;
// that rule weighs the same as the first body rule and must stay after it. The :last-child rule
// outweighs .section, so a closing section loses its 20px lower margin. Sections avoid a page
// break inside them, while a table outside one may run over several sheets.
QString get_school_report_style() {
    // Printed, nothing stands below the last section: under a report that
    // ends just above the foot of its sheet, its margin and the page's
    // padding would spill alone onto a blank page.
    return QStringLiteral(R"css(body {
    font-family: 'IRANSans', 'Tahoma', sans-serif;
    font-size: 12pt;
    line-height: 1.4;
    color: #333;
    margin: 0;
    padding: 20px;
    direction: rtl;
    text-align: right;
}
.header {
    text-align: center;
    border-bottom: 2px solid #007bff;
    padding-bottom: 15px;
    margin-bottom: 20px;
}
.header h2 {
    color: #007bff;
    margin: 0 0 10px 0;
    font-size: 18pt;
}
.header p {
    margin: 5px 0;
    font-size: 11pt;
    color: #666;
}
.header h3 {
    color: #28a745;
    margin-top: 15px;
    font-size: 14pt;
}
ul {
    margin: 10px 0;
    padding-right: 20px;
}
li {
    margin-bottom: 5px;
    font-size: 11pt;
}
.section {
    margin: 20px 0;
    padding: 15px;
    background: #f8f9fa;
    border-radius: 8px;
    border-right: 4px solid #007bff;
}
.section h4 {
    color: #495057;
    margin: 0 0 10px 0;
    font-size: 13pt;
}
table {
    width: 100%;
    border-collapse: collapse;
    margin: 10px 0;
    font-size: 10pt;
}
th, td {
    border: 1px solid #dee2e6;
    padding: 8px;
    text-align: center;
}
th {
    background-color: #e9ecef;
    font-weight: bold;
    color: #495057;
}
tr:nth-child(even) {
    background-color: #f8f9fa;
}
@media print {
    body {
        padding: 10px 10px 0;
    }
    body > :last-child {
        margin-bottom: 0;
    }
}
/* A table is not kept whole: one taller than a sheet, so kept, went on to
   the next sheet and left its title alone on a blank one. */
@media print {
    .header, .section {
        page-break-inside: avoid;
    }
}
ul {
    padding-right: 20px;
    padding-left: 0;
}
)css");
}

}  // namespace tavirel
