<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Cli</name>
    <message>
        <source>检查页面 %1/%2，已用 %3</source>
        <translation>Checking page %1 of %2, %3 elapsed</translation>
    </message>
    <message>
        <source>导入 %1/%2：%3，%4 个页面，已用 %5</source>
        <translation>Importing %1 of %2: %3, %4 pages, %5 elapsed</translation>
    </message>
    <message>
        <source>写入打印机端口失败，打印已停止</source>
        <translation>writing to the printer&apos;s port failed; the job stopped</translation>
    </message>
    <message>
        <source>内存不足，画不出标签的图像，打印已停止</source>
        <translation>not enough memory to draw a label&apos;s image; the job stopped</translation>
    </message>
    <message>
        <source>页面 %1：打印机不能显示的字符已略去</source>
        <translation>Page %1: characters the printer cannot show were left out</translation>
    </message>
    <message>
        <source>打印机存储缓冲区已满：按 --buffer-full no 停止打印</source>
        <translation>the printer&apos;s store is full: the job stops, as --buffer-full no asks</translation>
    </message>
    <message>
        <source>打印机存储缓冲区已满：按 --buffer-full yes 清除已发送的数据后继续</source>
        <translation>The printer&apos;s store is full: what was sent is cleared and the job goes on, as --buffer-full yes asks</translation>
    </message>
    <message>
        <source>打印机存储缓冲区已满：按 --buffer-full yes 先打印已发送的数据</source>
        <translation>The printer&apos;s store is full: printing what was sent first, as --buffer-full yes asks</translation>
    </message>
    <message>
        <source>页面 %1/%2，图像 %3/%4，%5，已用 %6，剩余约 %7</source>
        <translation>Page %1 of %2, image %3 of %4, %5, %6 elapsed, about %7 left</translation>
    </message>
    <message>
        <source>页面 %1/%2，%3，已用 %4，剩余约 %5</source>
        <translation>Page %1 of %2, %3, %4 elapsed, about %5 left</translation>
    </message>
    <message>
        <source>页面 %1 超出打印机可打印的区域</source>
        <translation>page(s) %1 do not fit the printable area</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>建立新文档</source>
        <translation>Start a new document</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>打开一个现有文档</source>
        <translation>Open an existing document</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>保存活动文档</source>
        <translation>Save the document</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>将活动文档以一个新文件名保存</source>
        <translation>Save the document under a new name</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>打印设置...</source>
        <translation>Print Setup...</translation>
    </message>
    <message>
        <source>设置打印的材料，打印方式及打印内容</source>
        <translation>Set the material, the print mode and the pages to print</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Print Setup</translation>
    </message>
    <message>
        <source>打印...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>向打印输出要打印内容</source>
        <translation>Send the pages to the printer</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印机端口...</source>
        <translation>Printer Port...</translation>
    </message>
    <message>
        <source>选择打印用的端口，设置各端口的设备（本机打印机或网络打印服务器）</source>
        <translation>Choose the port to print on and each port&apos;s device (a printer on this computer or a network print server)</translation>
    </message>
    <message>
        <source>导出...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>将数据导出到文件中</source>
        <translation>Export the page texts to a file</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导出为PDF...</source>
        <translation>Export as PDF...</translation>
    </message>
    <message>
        <source>将要打印的标签按实际大小导出为PDF文件，供打印前核对</source>
        <translation>Export the labels to print as a PDF at their real size, to check them before printing</translation>
    </message>
    <message>
        <source>导出为PDF</source>
        <translation>Export as PDF</translation>
    </message>
    <message>
        <source>导入...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>将数据从其它文件加入到当前编辑环境中</source>
        <translation>Add pages from another file to the document</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>导入表格...</source>
        <translation>Import Table...</translation>
    </message>
    <message>
        <source>将CSV文件或电子表格文本的每一行导入为页面</source>
        <translation>Import each row of a CSV file or spreadsheet text as a page</translation>
    </message>
    <message>
        <source>导入表格</source>
        <translation>Import Table</translation>
    </message>
    <message>
        <source>最近打开文件</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>打开该文档</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>退出应用程序</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>剪切(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上</source>
        <translation>Cut the selection and put it on the clipboard</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上</source>
        <translation>Copy the selection to the clipboard</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>插入剪贴板内容</source>
        <translation>Insert the clipboard&apos;s contents</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>粘贴为新页面</source>
        <translation>Paste as New Pages</translation>
    </message>
    <message>
        <source>将剪贴板上的每一行文本插入为一个新页面</source>
        <translation>Insert each line of text on the clipboard as a new page</translation>
    </message>
    <message>
        <source>全选页面</source>
        <translation>Select All Pages</translation>
    </message>
    <message>
        <source>选中所有页面</source>
        <translation>Select every page</translation>
    </message>
    <message>
        <source>插入页面(&amp;G)</source>
        <translation>Insert Pa&amp;ge</translation>
    </message>
    <message>
        <source>在当前位置的后面插入页面</source>
        <translation>Insert a page after the current one</translation>
    </message>
    <message>
        <source>插入页面</source>
        <translation>Insert Page</translation>
    </message>
    <message>
        <source>插入序列页面...</source>
        <translation>Insert Series...</translation>
    </message>
    <message>
        <source>按前缀、起止数字和位数生成一组页面，插在当前页面的后面</source>
        <translation>Make a series of pages from a prefix, first and last number and digits, after the current page</translation>
    </message>
    <message>
        <source>删除选中页</source>
        <translation>Delete Selected Pages</translation>
    </message>
    <message>
        <source>删除当前页</source>
        <translation>Delete the selected pages</translation>
    </message>
    <message>
        <source>删除所有页</source>
        <translation>Delete All Pages</translation>
    </message>
    <message>
        <source>删除所有的页</source>
        <translation>Delete every page</translation>
    </message>
    <message>
        <source>全部删除</source>
        <translation>Delete All</translation>
    </message>
    <message>
        <source>上移页面</source>
        <translation>Move Page Up</translation>
    </message>
    <message>
        <source>将页面向上移动</source>
        <translation>Move the page up</translation>
    </message>
    <message>
        <source>下移页面</source>
        <translation>Move Page Down</translation>
    </message>
    <message>
        <source>将页面向下移动</source>
        <translation>Move the page down</translation>
    </message>
    <message>
        <source>字体...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>设置字体大小</source>
        <translation>Set the font and its size</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>窄</source>
        <translation>Narrow</translation>
    </message>
    <message>
        <source>字符间距为0毫米</source>
        <translation>Character spacing 0 mm</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>字符间距为0.5毫米</source>
        <translation>Character spacing 0.5 mm</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>Wide</translation>
    </message>
    <message>
        <source>字符间距为1.0毫米</source>
        <translation>Character spacing 1.0 mm</translation>
    </message>
    <message>
        <source>水平/水平</source>
        <translation>Horizontal/Horizontal</translation>
    </message>
    <message>
        <source>水平显示文本</source>
        <translation>Text runs along the label</translation>
    </message>
    <message>
        <source>垂直/垂直</source>
        <translation>Vertical/Vertical</translation>
    </message>
    <message>
        <source>垂直显示文本</source>
        <translation>Upright characters one below the other</translation>
    </message>
    <message>
        <source>垂直/水平</source>
        <translation>Vertical/Horizontal</translation>
    </message>
    <message>
        <source>垂直/水平显示文本</source>
        <translation>Lines turned through 90 degrees</translation>
    </message>
    <message>
        <source>一行</source>
        <translation>One Line</translation>
    </message>
    <message>
        <source>只显示一行文本</source>
        <translation>Print the text on one line</translation>
    </message>
    <message>
        <source>两行</source>
        <translation>Two Lines</translation>
    </message>
    <message>
        <source>将文本在两行显示</source>
        <translation>Print the text on two lines</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>没有边框</source>
        <translation>No border</translation>
    </message>
    <message>
        <source>方框</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>在文本周围画方框</source>
        <translation>Draw a box around the text</translation>
    </message>
    <message>
        <source>圆框</source>
        <translation>Rounded Box</translation>
    </message>
    <message>
        <source>在文本周围画圆框</source>
        <translation>Draw a box with round ends around the text</translation>
    </message>
    <message>
        <source>尖框</source>
        <translation>Pointed Box</translation>
    </message>
    <message>
        <source>在文本周围画尖框</source>
        <translation>Draw a box with pointed ends around the text</translation>
    </message>
    <message>
        <source>左尖框</source>
        <translation>Left-Pointed Box</translation>
    </message>
    <message>
        <source>在文本周围画左边为尖角形的边框</source>
        <translation>Draw a box pointed at its left end around the text</translation>
    </message>
    <message>
        <source>右尖框</source>
        <translation>Right-Pointed Box</translation>
    </message>
    <message>
        <source>在文本周围画右边为尖角形的边框</source>
        <translation>Draw a box pointed at its right end around the text</translation>
    </message>
    <message>
        <source>长度...</source>
        <translation>Length...</translation>
    </message>
    <message>
        <source>设置打印页面长度</source>
        <translation>Set the length of the printed label</translation>
    </message>
    <message>
        <source>长度</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>次数...</source>
        <translation>Repeats...</translation>
    </message>
    <message>
        <source>本页重复打印次数</source>
        <translation>How often each selected page is printed</translation>
    </message>
    <message>
        <source>重复次数</source>
        <translation>Repeats</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏</source>
        <translation>Show or hide the toolbar</translation>
    </message>
    <message>
        <source>显隐工具栏</source>
        <translation>Toggle Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏</source>
        <translation>Show or hide the status bar</translation>
    </message>
    <message>
        <source>显隐状态栏</source>
        <translation>Toggle Status Bar</translation>
    </message>
    <message>
        <source>背景图片...</source>
        <translation>Background Pictures...</translation>
    </message>
    <message>
        <source>设置作为显示背景的打印材料图片</source>
        <translation>Choose the pictures of the materials shown behind the preview</translation>
    </message>
    <message>
        <source>打开声音提示</source>
        <translation>Turn Warning Sound On</translation>
    </message>
    <message>
        <source>打开或者关闭声音提示</source>
        <translation>Turn the warning sound on or off</translation>
    </message>
    <message>
        <source>预览窗口</source>
        <translation>Preview Window</translation>
    </message>
    <message>
        <source>显示/不显示图片预览窗口</source>
        <translation>Show or hide the preview window</translation>
    </message>
    <message>
        <source>刷新预览窗口</source>
        <translation>Refresh Preview</translation>
    </message>
    <message>
        <source>刷新预览窗口上显示的图形</source>
        <translation>Draw the preview again</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>System Language</translation>
    </message>
    <message>
        <source>界面语言跟随系统的区域设置，下次启动时生效</source>
        <translation>Use the language of the system&apos;s locale from the next start</translation>
    </message>
    <message>
        <source>界面使用中文，下次启动时生效</source>
        <translation>Use Chinese from the next start</translation>
    </message>
    <message>
        <source>界面使用英文，下次启动时生效</source>
        <translation>Use English from the next start</translation>
    </message>
    <message>
        <source>使用手册</source>
        <translation>User Manual</translation>
    </message>
    <message>
        <source>联机帮助</source>
        <translation>Open the user manual</translation>
    </message>
    <message>
        <source>关于(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权</source>
        <translation>Show the program&apos;s information, version and copyright</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>固定字体</source>
        <translation>Fixed Font</translation>
    </message>
    <message>
        <source>字间距</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>行数</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>格式(&amp;M)</source>
        <translation>For&amp;mat</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>撤销上一步修改</source>
        <translation>Undo the last change</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>重做撤销了的修改</source>
        <translation>Redo the change last undone</translation>
    </message>
</context>
<context>
    <name>Core</name>
    <message>
        <source>2mm半角</source>
        <translation>2 mm half-width</translation>
    </message>
    <message>
        <source>2毫米半角</source>
        <translation>2 mm Half-Width</translation>
    </message>
    <message>
        <source>字体大小为2毫米半角</source>
        <translation>Printer font 2 mm, half-width characters</translation>
    </message>
    <message>
        <source>2mm全角</source>
        <translation>2 mm full-width</translation>
    </message>
    <message>
        <source>2毫米全角</source>
        <translation>2 mm Full-Width</translation>
    </message>
    <message>
        <source>字体大小为2毫米全角</source>
        <translation>Printer font 2 mm, full-width characters</translation>
    </message>
    <message>
        <source>3mm半角</source>
        <translation>3 mm half-width</translation>
    </message>
    <message>
        <source>3毫米半角</source>
        <translation>3 mm Half-Width</translation>
    </message>
    <message>
        <source>字体大小为3毫米半角</source>
        <translation>Printer font 3 mm, half-width characters</translation>
    </message>
    <message>
        <source>3mm全角</source>
        <translation>3 mm full-width</translation>
    </message>
    <message>
        <source>3毫米全角</source>
        <translation>3 mm Full-Width</translation>
    </message>
    <message>
        <source>字体大小为3毫米全角</source>
        <translation>Printer font 3 mm, full-width characters</translation>
    </message>
    <message>
        <source>6mm半角</source>
        <translation>6 mm half-width</translation>
    </message>
    <message>
        <source>6毫米半角</source>
        <translation>6 mm Half-Width</translation>
    </message>
    <message>
        <source>字体大小为6毫米半角</source>
        <translation>Printer font 6 mm, half-width characters</translation>
    </message>
    <message>
        <source>6mm全角</source>
        <translation>6 mm full-width</translation>
    </message>
    <message>
        <source>6毫米全角</source>
        <translation>6 mm Full-Width</translation>
    </message>
    <message>
        <source>字体大小为6毫米全角</source>
        <translation>Printer font 6 mm, full-width characters</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>编辑单元格</source>
        <translation>Cell Edit</translation>
    </message>
    <message>
        <source>设置字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>设置间距</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>设置方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>设置行数</source>
        <translation>Line Count</translation>
    </message>
    <message>
        <source>设置边框</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>设置长度</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>设置次数</source>
        <translation>Repeat Count</translation>
    </message>
    <message>
        <source>插入页面</source>
        <translation>Insert Page</translation>
    </message>
    <message>
        <source>插入序列页面</source>
        <translation>Insert Series</translation>
    </message>
    <message>
        <source>删除页面</source>
        <translation>Delete Pages</translation>
    </message>
    <message>
        <source>删除所有页</source>
        <translation>Delete All Pages</translation>
    </message>
    <message>
        <source>移动页面</source>
        <translation>Move Page</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>粘贴为新页面</source>
        <translation>Paste as New Pages</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>导入表格</source>
        <translation>Import Table</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Print Setup</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>剪切板上数据格式错误！</source>
        <translation>The data on the clipboard are not in a form the editor can read.</translation>
    </message>
    <message>
        <source>剪切板上页面数大于选中的页面数，插入多出的页面吗?</source>
        <translation>The clipboard holds more pages than are selected. Insert the extra pages?</translation>
    </message>
    <message>
        <source>选中页面的数据太多，超出了剪切板能传送的65535字节。
请少选一些页面后再复制或剪切。</source>
        <translation>The selected pages hold more than the 65535 bytes the clipboard can carry.
Select fewer pages, then copy or cut again.</translation>
    </message>
    <message>
        <source>[标签打印程序] - </source>
        <translation>[Label Printing] - </translation>
    </message>
    <message>
        <source>页面修改过，保存吗？</source>
        <translation>The pages have changed. Save them?</translation>
    </message>
    <message>
        <source>查找不到该文件，文件可能已经被移动或者删除!</source>
        <translation>The file cannot be found. It may have been moved or deleted.</translation>
    </message>
    <message>
        <source>最近打开文件</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>字体为2mm大小的字符串不能包含汉字,修改被取消！</source>
        <translation>A text in a 2 mm font cannot contain Chinese characters. The change is cancelled.</translation>
    </message>
    <message>
        <source>包含汉字的页面字体大小不能设置为2mm！</source>
        <translation>A page that contains Chinese characters cannot be set to a 2 mm font.</translation>
    </message>
    <message>
        <source>页面数据超出打印机可打印的区域，格式修改取消！</source>
        <translation>The page would not fit the printer&apos;s printable area. The format change is cancelled.</translation>
    </message>
    <message>
        <source>页面数据长度超过打印机限定长度，丢掉多出部分！</source>
        <translation>The page text is longer than the printer can print. The part beyond is dropped.</translation>
    </message>
    <message>
        <source>页面数据超出打印机可打印的区域，字体修改取消！</source>
        <translation>The page would not fit the printer&apos;s printable area. The font change is cancelled.</translation>
    </message>
    <message>
        <source>页面数据超出打印机可打印的区域，长度修改取消！</source>
        <translation>The page would not fit the printer&apos;s printable area. The length change is cancelled.</translation>
    </message>
    <message>
        <source>文件不完整：第一个页面的数据不完整或已损坏，没有读入页面。</source>
        <translation>The file is incomplete: the first page is cut off or damaged. No page was read.</translation>
    </message>
    <message>
        <source>文件不完整：只读入了前%1个页面，其后的页面数据不完整或已损坏。</source>
        <translation>The file is incomplete: only the first %1 pages were read; the pages after them are cut off or damaged.</translation>
    </message>
    <message>
        <source>打开标签文件时出错！
请查看该文件是否正在被使用。</source>
        <translation>The label file could not be written.
Check whether another program is using it.</translation>
    </message>
    <message>
        <source>打开标签文件时出错。
请查看该文件是否正在被使用。</source>
        <translation>The label file could not be opened.
Check whether another program is using it.</translation>
    </message>
    <message>
        <source>标签文件标识不对。
错误格式的标签文件。</source>
        <translation>The file does not start like a label file.
It is not a label file, or it is damaged.</translation>
    </message>
    <message>
        <source>页面太多：一个文档最多只能有1000000个页面。
文件没有读入。</source>
        <translation>Too many pages: a document holds at most 1000000 pages.
The file was not read.</translation>
    </message>
    <message>
        <source>确定删除选中页面吗?</source>
        <translation>Delete the selected pages?</translation>
    </message>
    <message>
        <source>确定删除所有页面吗?</source>
        <translation>Delete all pages?</translation>
    </message>
    <message>
        <source>第一行的起始和结束数字应在0到%1之间。</source>
        <translation>The first and last number of line 1 must be from 0 to %1.</translation>
    </message>
    <message>
        <source>第一行的步长应至少为1。</source>
        <translation>The step of line 1 must be at least 1.</translation>
    </message>
    <message>
        <source>位数应在1到%1之间。</source>
        <translation>The number of digits must be from 1 to %1.</translation>
    </message>
    <message>
        <source>这个序列有%1个页面，超过了文档还能容纳的%2个页面。</source>
        <translation>This series makes %1 pages, more than the %2 pages the document can still take.</translation>
    </message>
    <message>
        <source>第二行的数字在序列中应保持在0到%1之间。</source>
        <translation>The numbers of line 2 must stay from 0 to %1 throughout the series.</translation>
    </message>
    <message>
        <source>已插入%1个页面。</source>
        <translation>Pages inserted: %1.</translation>
    </message>
    <message>
        <source>
其中%1个页面超出打印机可打印的区域，已选中这些页面。</source>
        <translation>
%1 of them do not fit the printer&apos;s printable area; they are selected.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>（第%1行等）</source>
        <translation> (file lines %1 and more)</translation>
    </message>
    <message>
        <source>（第%1行）</source>
        <translation> (file lines %1)</translation>
    </message>
    <message>
        <source>表格的行会使页面超过%1个的上限，没有导入任何页面。</source>
        <translation>The rows of the table would take the document beyond its limit of %1 pages. No page was imported.</translation>
    </message>
    <message>
        <source>
数量大于%1的%2行分成了多个页面，每个页面最多重复%1次。</source>
        <translation>
Rows with a quantity above %1 were split into several pages, each repeated at most %1 times: %2 rows.</translation>
    </message>
    <message>
        <source>
跳过%1行：</source>
        <translation>
Rows skipped: %1. </translation>
    </message>
    <message>
        <source>第一行内容为空%1行</source>
        <translation>Empty first line: %1</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>数量不是1到%1的整数%2行</source>
        <translation>Quantity not a whole number from 1 to %1: %2</translation>
    </message>
    <message>
        <source>。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>
%1个字符不能用GBK编码表示，已替换为“?”。</source>
        <translation>
Characters that GBK cannot hold were replaced with &quot;?&quot;: %1.</translation>
    </message>
    <message>
        <source>
文件在引号内结束：最后一个字段一直读到了文件末尾。</source>
        <translation>
The file ends inside quotation marks: the last field runs to the end of the file.</translation>
    </message>
    <message>
        <source>导出完毕！共导出%1个页面数据。</source>
        <translation>Export finished. Pages exported: %1.</translation>
    </message>
    <message>
        <source>           请选择导出页面内容范围。
[是]导出选中的页面内容，[否]导出全部页面内容。</source>
        <translation>Which pages do you want to export?
[Yes] exports the selected pages, [No] exports all pages.</translation>
    </message>
    <message>
        <source>打开导出文件时出错！
请查看该文件是否正在被使用。</source>
        <translation>The export file could not be written.
Check whether another program is using it.</translation>
    </message>
    <message>
        <source>导入完毕！共导入%1个页面数据。</source>
        <translation>Import finished. Pages imported: %1.</translation>
    </message>
    <message>
        <source>打开导入文件时出错。
请查看该文件是否正在被使用。</source>
        <translation>The import file could not be opened.
Check whether another program is using it.</translation>
    </message>
    <message>
        <source>
导入文件是UTF-8编码的文本，已转换为GBK编码。</source>
        <translation>
The file was UTF-8 text and has been converted to GBK.</translation>
    </message>
    <message>
        <source>
其中%1个字符不能用GBK编码表示，已替换为“?”。</source>
        <translation>
Characters that GBK cannot hold were replaced with &quot;?&quot;: %1.</translation>
    </message>
    <message>
        <source>行数错误，无法显示。</source>
        <translation>Wrong number of lines; the page cannot be shown.</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>文件超过了%1字节的上限</source>
        <translation>larger than the limit of %1 bytes</translation>
    </message>
    <message>
        <source>页面超过了%1个的上限</source>
        <translation>more than the limit of %1 pages</translation>
    </message>
    <message>
        <source>文件太短，不是标签文件</source>
        <translation>too short to be a label file</translation>
    </message>
    <message>
        <source>标识不对，不是标签文件</source>
        <translation>wrong identification: not a label file</translation>
    </message>
    <message>
        <source>第%1个页面不完整</source>
        <translation>page %1 is incomplete</translation>
    </message>
    <message>
        <source>输出文件与输入文件相同</source>
        <translation>the output file is also an input file</translation>
    </message>
    <message>
        <source>只能读一次</source>
        <translation>named twice; it can be read only once</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>文件在读入期间被改变了</source>
        <translation>changed while it was being read</translation>
    </message>
    <message>
        <source>水平/水平</source>
        <translation>Horizontal/Horizontal</translation>
    </message>
    <message>
        <source>垂直/垂直</source>
        <translation>Vertical/Vertical</translation>
    </message>
    <message>
        <source>垂直/水平</source>
        <translation>Vertical/Horizontal</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>方框</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>圆框</source>
        <translation>Rounded Box</translation>
    </message>
    <message>
        <source>尖框</source>
        <translation>Pointed Box</translation>
    </message>
    <message>
        <source>左尖框</source>
        <translation>Left-Pointed Box</translation>
    </message>
    <message>
        <source>右尖框</source>
        <translation>Right-Pointed Box</translation>
    </message>
    <message>
        <source>窄</source>
        <translation>Narrow</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>Wide</translation>
    </message>
    <message>
        <source>页面号</source>
        <translation>Page No.</translation>
    </message>
    <message>
        <source>页面内容</source>
        <translation>Page Text</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>行数</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>间距</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>长度</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>重复次数</source>
        <translation>Repeats</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centred</translation>
    </message>
    <message>
        <source>左齐</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>2.5毫米</source>
        <translation>2.5 mm</translation>
    </message>
    <message>
        <source>3.0毫米</source>
        <translation>3.0 mm</translation>
    </message>
    <message>
        <source>4.0毫米</source>
        <translation>4.0 mm</translation>
    </message>
    <message>
        <source>5.0毫米</source>
        <translation>5.0 mm</translation>
    </message>
    <message>
        <source>6.0毫米</source>
        <translation>6.0 mm</translation>
    </message>
    <message>
        <source>6.5毫米</source>
        <translation>6.5 mm</translation>
    </message>
    <message>
        <source>3.2毫米</source>
        <translation>3.2 mm</translation>
    </message>
    <message>
        <source>4.8毫米</source>
        <translation>4.8 mm</translation>
    </message>
    <message>
        <source>6.4毫米</source>
        <translation>6.4 mm</translation>
    </message>
    <message>
        <source>6毫米</source>
        <translation>6 mm</translation>
    </message>
    <message>
        <source>9毫米</source>
        <translation>9 mm</translation>
    </message>
    <message>
        <source>12毫米</source>
        <translation>12 mm</translation>
    </message>
    <message>
        <source>12.0毫米</source>
        <translation>12.0 mm</translation>
    </message>
    <message>
        <source>8.0毫米</source>
        <translation>8.0 mm</translation>
    </message>
    <message>
        <source>8.5毫米</source>
        <translation>8.5 mm</translation>
    </message>
    <message>
        <source>9.0毫米</source>
        <translation>9.0 mm</translation>
    </message>
    <message>
        <source>9.5毫米</source>
        <translation>9.5 mm</translation>
    </message>
    <message>
        <source>10.0毫米</source>
        <translation>10.0 mm</translation>
    </message>
    <message>
        <source>套管</source>
        <translation>Sleeve</translation>
    </message>
    <message>
        <source>热缩管</source>
        <translation>Heat-shrink tube</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>4mm标志条</source>
        <translation>4 mm marker strip</translation>
    </message>
    <message>
        <source>透明管</source>
        <translation>Transparent tube</translation>
    </message>
    <message>
        <source>缠绕标签</source>
        <translation>Wrap-around label</translation>
    </message>
    <message>
        <source>端子排标签</source>
        <translation>Terminal-block label</translation>
    </message>
    <message>
        <source>设置文件无法读取，各项设置取默认值。</source>
        <translation>The settings file cannot be read. Every setting takes its default.</translation>
    </message>
    <message>
        <source>申请不到系统运行所需的内存！</source>
        <translation>Not enough memory for this command.</translation>
    </message>
    <message>
        <source>申请不到足够的内存,打印无法继续进行!</source>
        <translation>Not enough memory: printing cannot go on.</translation>
    </message>
    <message>
        <source>连接正常：已连接到打印服务器 %1。</source>
        <translation>Connection works: the print server %1 answered.</translation>
    </message>
    <message>
        <source>连接正常：%1 可以写入。</source>
        <translation>Connection works: %1 can be written to.</translation>
    </message>
    <message>
        <source>测试连接失败。
</source>
        <translation>The connection test failed.
</translation>
    </message>
    <message>
        <source>%1：没有写入该设备的权限（%2）。请把用户加入 lp 组（sudo usermod -aG lp 用户名，重新登录后生效），或用 udev 规则给该设备写权限。</source>
        <translation>%1: no permission to write to the device (%2). Add the user to the group lp (sudo usermod -aG lp USERNAME, then log in again), or give the device write permission with a udev rule.</translation>
    </message>
    <message>
        <source>%1：设备不存在（%2）。请查看打印机是否已连接并开机。</source>
        <translation>%1: the device does not exist (%2). Check that the printer is connected and switched on.</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1：端口正被另一个打印作业使用。</source>
        <translation>%1: the port is in use by another print job.</translation>
    </message>
    <message>
        <source>%1：不是有效的网络端口地址，应为 socket://主机[:端口]（IPv6 地址写在方括号中）。</source>
        <translation>%1: not a valid network port address; write socket://HOST[:PORT] (an IPv6 address in square brackets).</translation>
    </message>
    <message>
        <source>%1：找不到该主机（%2）。</source>
        <translation>%1: the host cannot be found (%2).</translation>
    </message>
    <message>
        <source>%1：无法连接（%2）。</source>
        <translation>%1: cannot connect (%2).</translation>
    </message>
    <message>
        <source>%1：%2 秒内没有建立连接。</source>
        <translation>%1: no connection within %2 seconds.</translation>
    </message>
    <message>
        <source>%1：连接已取消。</source>
        <translation>%1: the connection was cancelled.</translation>
    </message>
    <message>
        <source>无法建立端口锁文件 %1（%2）。</source>
        <translation>The port&apos;s lock file %1 cannot be made (%2).</translation>
    </message>
    <message>
        <source>并口已经打开!</source>
        <translation>The printer port is already open.</translation>
    </message>
    <message>
        <source>系统申请不到内存，无法继续传输数据！</source>
        <translation>Not enough memory: the data cannot be sent on.</translation>
    </message>
    <message>
        <source>无法打开并口资源！</source>
        <translation>The printer port cannot be opened.</translation>
    </message>
    <message>
        <source>无法创建线程结束消息事件！</source>
        <translation>The writer&apos;s stop signal cannot be made.</translation>
    </message>
    <message>
        <source>无法生成新进程，程序将终止！</source>
        <translation>The port writer cannot be made.</translation>
    </message>
    <message>
        <source>无法启动新进程，程序将终止！</source>
        <translation>The port writer cannot be started.</translation>
    </message>
    <message>
        <source>打印异常,请查看连接是否正常!</source>
        <translation>Printing is stalled. Check the printer&apos;s connection.</translation>
    </message>
    <message>
        <source>数据传输进行中...</source>
        <translation>Sending data...</translation>
    </message>
    <message>
        <source>数据传输进行中</source>
        <translation>Sending data</translation>
    </message>
    <message>
        <source>本页数据传输完毕</source>
        <translation>Page sent </translation>
    </message>
    <message>
        <source>开始数据传输...</source>
        <translation>Starting to send data...</translation>
    </message>
    <message>
        <source>打印进行中，确定取消打印吗？</source>
        <translation>Printing is in progress. Cancel the print job?</translation>
    </message>
    <message>
        <source>打印正在进行中，想取消打印吗?</source>
        <translation>Printing is in progress. Do you want to cancel it?</translation>
    </message>
    <message>
        <source>打开端口出错，请查看正打开的端口是否正在被使用。</source>
        <translation>The port could not be opened. Check whether another program is using it.</translation>
    </message>
    <message>
        <source>与打印机通信出错，请查看打印机设备是否连接正常！</source>
        <translation>Sending to the printer failed. Check that the printer is connected.</translation>
    </message>
    <message>
        <source>打印机存储缓冲区已满，先打印这些数据吗?</source>
        <translation>The printer&apos;s memory is full. Print what it holds first?</translation>
    </message>
    <message>
        <source>请在本次页面全部打印打印完毕后关闭本窗口。</source>
        <translation>Close this window once every page of this job has been printed.</translation>
    </message>
    <message>
        <source>打印缓冲区已满，清空先前内容继续输出吗?</source>
        <translation>The print buffer is full. Clear what it holds and go on sending?</translation>
    </message>
    <message>
        <source>本页面中包含不可显示字符，这些字符将被忽略!</source>
        <translation>This page contains characters that cannot be printed; they are left out.</translation>
    </message>
    <message>
        <source>剪切板上多出的页面会使页面超过%1个的上限，没有插入这些页面。</source>
        <translation>The extra pages on the clipboard would take the document beyond its limit of %1 pages. They were not inserted.</translation>
    </message>
</context>
<context>
    <name>DialogButtons</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>FileDialogTexts</name>
    <message>
        <source>标签文件(*.lab)</source>
        <translation>Label files (*.lab)</translation>
    </message>
    <message>
        <source>所有文件(*.*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>CSV 文件</source>
        <translation>CSV document</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>ImportExportTexts</name>
    <message>
        <source>导出页面信息(*.txt)</source>
        <translation>Exported page texts (*.txt)</translation>
    </message>
    <message>
        <source>所有文件(*.*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>文本文件(*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>页面信息文件(*.lab)</source>
        <translation>Label files (*.lab)</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>JobProof</name>
    <message>
        <source>页面 %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>&#x3000;计数 %1/%2</source>
        <translation>   counter %1/%2</translation>
    </message>
    <message>
        <source>&#x3000;第 %1 份</source>
        <translation>   copy %1</translation>
    </message>
    <message>
        <source>&#x3000;「%1」</source>
        <translation>   “%1”</translation>
    </message>
    <message>
        <source>&#x3000;（打印时替换为固定字体）</source>
        <translation>   (printed in a fixed font)</translation>
    </message>
    <message>
        <source>&#x3000;（超出标签）</source>
        <translation>   (runs off the label)</translation>
    </message>
    <message>
        <source>×0 不打印</source>
        <translation>×0 not printed</translation>
    </message>
    <message>
        <source>材料：%1&#x3000;直径：%2&#x3000;打印份数：%3&#x3000;%4</source>
        <translation>Material: %1   Diameter: %2   Copies: %3   %4</translation>
    </message>
    <message>
        <source>全部页面</source>
        <translation>All pages</translation>
    </message>
    <message>
        <source>选中页面</source>
        <translation>Selected pages</translation>
    </message>
    <message>
        <source>%1 个标签，共打印 %2 张</source>
        <translation>Labels: %1, printed in all: %2</translation>
    </message>
    <message>
        <source>图形方式：每个标签按打印头收到的点阵绘制（300 dpi），纸上 1 毫米即标签上 1 毫米。</source>
        <translation>Graphic mode: each label is drawn as the print head receives its dots (300 dpi); 1 mm on paper is 1 mm on the label.</translation>
    </message>
    <message>
        <source>文本方式：标签按预览绘制，打印机用其自身的固定字体打印文字；纸上 1 毫米即标签上 1 毫米。</source>
        <translation>Text mode: the labels are drawn as the preview shows them; the printer prints the text in its own fixed fonts. 1 mm on paper is 1 mm on the label.</translation>
    </message>
</context>
<context>
    <name>LockIndicators</name>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
</context>
<context>
    <name>PdfExportTexts</name>
    <message>
        <source>已导出%1个标签，共%2页。</source>
        <translation>Labels exported: %1. PDF pages: %2.</translation>
    </message>
    <message>
        <source>导出为PDF</source>
        <translation>Export as PDF</translation>
    </message>
    <message>
        <source>PDF文件(*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>所有文件(*.*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>无法写入该文件，PDF没有导出！</source>
        <translation>The file cannot be written; the PDF was not exported!</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>提示信息</source>
        <translation>Lumtrax</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ProofPdfTexts</name>
    <message>
        <source>第 %1 页</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>StartArguments</name>
    <message>
        <source>标签打印程序：编辑并打印线缆标识页面。</source>
        <translation>Label printing program: edit and print cable-marking labels.</translation>
    </message>
    <message>
        <source>界面的语言：zh（中文）或 en（英文），只用于本次启动</source>
        <translation>the language of the interface: zh (Chinese) or en (English), for this start only</translation>
    </message>
    <message>
        <source>启动后打开的标签文件</source>
        <translation>a label file to open after the start</translation>
    </message>
    <message>
        <source>--lang 只能是 zh 或 en</source>
        <translation>--lang must be zh or en</translation>
    </message>
    <message>
        <source>只能打开一个标签文件</source>
        <translation>only one label file can be opened</translation>
    </message>
</context>
<context>
    <name>lumtrax::AboutDialog</name>
    <message>
        <source>关于本系统</source>
        <translation>About Lumtrax</translation>
    </message>
    <message>
        <source>Lumtrax 线缆标识打印程序  版本 %1</source>
        <translation>Lumtrax cable-marking label printing  Version %1</translation>
    </message>
    <message>
        <source>编辑套管、热缩管、透明管、标签、标志条、缠绕标签和端子排标签的页面，
按打印机的可打印区域检查每一处修改，
以文本方式或图形方式经并口送往线缆标识打印机。</source>
        <translation>Edits the pages of sleeves, heat-shrink tubes, transparent tubes, labels, marker strips,
wrap-around labels and terminal-block labels, checks every change against the printer&apos;s
printable area, and sends them to the cable-marking printer in text or graphic mode.</translation>
    </message>
    <message>
        <source>版权所有 © Lumtrax 的开发者</source>
        <translation>Copyright © the developers of Lumtrax</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>lumtrax::BackgroundPicturesDialog</name>
    <message>
        <source>设置背景图片</source>
        <translation>Background Pictures</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>选择%1的图片</source>
        <translation>Choose the picture of the %1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>材料图片(*.bmp)</source>
        <translation>Material pictures (*.bmp)</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>背景图片文件设置有改动，保存吗？</source>
        <translation>The background picture files have changed. Save them?</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>lumtrax::EditorView</name>
    <message>
        <source>找不到系统帮助文件Lumtrax2.chm!</source>
        <translation>Cannot find the help file Lumtrax2.chm!</translation>
    </message>
    <message>
        <source>没有能打开使用手册的浏览器。
使用手册在：</source>
        <translation>No browser could open the user manual.
The manual is at: </translation>
    </message>
</context>
<context>
    <name>lumtrax::FontChoiceDialog</name>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>本机以%1显示，页面保存为%2</source>
        <translation>Shown here in %1, saved in the page as %2</translation>
    </message>
    <message>
        <source>AaBbYyZz 电缆标识 0123</source>
        <translation>AaBbYyZz Cable 0123</translation>
    </message>
    <message>
        <source>示例</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>字体(&amp;F):</source>
        <translation>&amp;Font:</translation>
    </message>
    <message>
        <source>字体样式(&amp;Y):</source>
        <translation>Font st&amp;yle:</translation>
    </message>
    <message>
        <source>大小(&amp;S):</source>
        <translation>&amp;Size:</translation>
    </message>
    <message>
        <source>提示信息</source>
        <translation>Lumtrax</translation>
    </message>
    <message>
        <source>请选择一种名称可用GBK编码保存、大小在1到36磅之间的字体。</source>
        <translation>Choose a font whose name can be saved in GBK, with a size from 1 to 36 points.</translation>
    </message>
</context>
<context>
    <name>lumtrax::FontReplaceDialog</name>
    <message>
        <source>字体替换</source>
        <translation>Font Replacement</translation>
    </message>
    <message>
        <source>替换当前</source>
        <translation>Replace This</translation>
    </message>
    <message>
        <source>替换全部</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>以文本方式打印，字体只能是下述列表中的某个。</source>
        <translation>In text mode the font must be one of those listed below.</translation>
    </message>
    <message>
        <source>请选择替换字体：</source>
        <translation>Choose the replacement font:</translation>
    </message>
    <message>
        <source>字体</source>
        <comment>the word on the dialog&apos;s icon: two or three letters</comment>
        <translation>Aa</translation>
    </message>
</context>
<context>
    <name>lumtrax::LengthDialog</name>
    <message>
        <source>长度设置</source>
        <translation>Label Length</translation>
    </message>
    <message>
        <source>对齐方式</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>自动左对齐</source>
        <translation>Automatic, left-aligned</translation>
    </message>
    <message>
        <source>居中显示文本</source>
        <translation>Text centred</translation>
    </message>
    <message>
        <source>居左显示文本</source>
        <translation>Text left-aligned</translation>
    </message>
    <message>
        <source>长度(8-150毫米):</source>
        <translation>Length (8-150 mm):</translation>
    </message>
    <message>
        <source>左边距(2-5毫米):</source>
        <translation>Left margin (2-5 mm):</translation>
    </message>
</context>
<context>
    <name>lumtrax::MainWindow</name>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>关闭声音提示</source>
        <translation>Turn Warning Sound Off</translation>
    </message>
    <message>
        <source>打开声音提示</source>
        <translation>Turn Warning Sound On</translation>
    </message>
    <message>
        <source>无法保存设置文件。
</source>
        <translation>The settings file could not be saved.
</translation>
    </message>
    <message>
        <source>下次启动时界面将使用英文。</source>
        <translation>The interface will be in English from the next start.</translation>
    </message>
    <message>
        <source>下次启动时界面将使用中文。</source>
        <translation>The interface will be in Chinese from the next start.</translation>
    </message>
</context>
<context>
    <name>lumtrax::PageListView</name>
    <message>
        <source>当前没有页面数据，您可以按F5来添加新页面。</source>
        <translation>There are no pages yet. Press F5 to add a new page.</translation>
    </message>
    <message>
        <source>不能输入字符“%1”：页面文本只能包含GBK字符集中的字符。</source>
        <translation>The character “%1” cannot be entered: page text can only hold characters of the GBK character set.</translation>
    </message>
</context>
<context>
    <name>lumtrax::PageSeriesDialog</name>
    <message>
        <source>插入序列页面</source>
        <translation>Insert Series</translation>
    </message>
    <message>
        <source>第一行</source>
        <translation>Line 1</translation>
    </message>
    <message>
        <source>前缀:</source>
        <translation>Prefix:</translation>
    </message>
    <message>
        <source>起始数字:</source>
        <translation>First number:</translation>
    </message>
    <message>
        <source>结束数字:</source>
        <translation>Last number:</translation>
    </message>
    <message>
        <source>步长:</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>位数(不足补0):</source>
        <translation>Digits (padded with 0):</translation>
    </message>
    <message>
        <source>后缀:</source>
        <translation>Suffix:</translation>
    </message>
    <message>
        <source>第二行</source>
        <translation>Line 2</translation>
    </message>
    <message>
        <source>每页增加:</source>
        <translation>Step per page:</translation>
    </message>
    <message>
        <source>前缀和后缀中有GBK编码不能表示的字符。</source>
        <translation>The prefix or suffix holds characters that GBK cannot hold.</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>共%1个页面：</source>
        <translation>%1 pages: </translation>
    </message>
    <message>
        <source>共%1个页面：</source>
        <comment>one page</comment>
        <translation>%1 page: </translation>
    </message>
</context>
<context>
    <name>lumtrax::PreviewWindow</name>
    <message>
        <source>创建预览窗口时出错！</source>
        <translation>The preview window could not be created!</translation>
    </message>
    <message>
        <source>打印页面预览</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>显示打印点阵</source>
        <translation>Show printer dots</translation>
    </message>
    <message>
        <source>毫米</source>
        <translation>mm</translation>
    </message>
</context>
<context>
    <name>lumtrax::PrintProgressDialog</name>
    <message>
        <source>页面打印进行中</source>
        <translation>Printing Pages</translation>
    </message>
    <message>
        <source>图形方式</source>
        <translation>Graphic mode</translation>
    </message>
    <message>
        <source>文本方式</source>
        <translation>Text mode</translation>
    </message>
    <message>
        <source>开始打印</source>
        <translation>Start Printing</translation>
    </message>
    <message>
        <source>取消打印</source>
        <translation>Cancel Printing</translation>
    </message>
    <message>
        <source>打印方式:</source>
        <translation>Print mode:</translation>
    </message>
    <message>
        <source>材料类型:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>材料直径:</source>
        <translation>Diameter:</translation>
    </message>
    <message>
        <source>总打印份数:</source>
        <translation>Copies in all:</translation>
    </message>
    <message>
        <source>已打印份数:</source>
        <translation>Copies printed:</translation>
    </message>
    <message>
        <source>当前页面号:</source>
        <translation>Current page:</translation>
    </message>
    <message>
        <source>顺序页面号:</source>
        <translation>Sequence number:</translation>
    </message>
</context>
<context>
    <name>lumtrax::PrintSettingsDialog</name>
    <message>
        <source>打印设置</source>
        <translation>Print Setup</translation>
    </message>
    <message>
        <source>打印内容</source>
        <translation>Pages to Print</translation>
    </message>
    <message>
        <source>全部页面</source>
        <translation>All pages</translation>
    </message>
    <message>
        <source>选中页面</source>
        <translation>Selected pages</translation>
    </message>
    <message>
        <source>打印方式</source>
        <translation>Print Mode</translation>
    </message>
    <message>
        <source>图形方式</source>
        <translation>Graphic mode</translation>
    </message>
    <message>
        <source>文本方式</source>
        <translation>Text mode</translation>
    </message>
    <message>
        <source>只输出页面数据不打印</source>
        <translation>Only send the page data, do not print</translation>
    </message>
    <message>
        <source>打印前清空打印机内容</source>
        <translation>Clear the printer before printing</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>打印材料:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>材料直径:</source>
        <translation>Diameter:</translation>
    </message>
    <message>
        <source>打印份数:</source>
        <translation>Copies:</translation>
    </message>
    <message>
        <source>本次打印 %1 个标签，共需材料约 %2 毫米</source>
        <translation>This job prints %1 labels and needs about %2 mm of material</translation>
    </message>
    <message>
        <source>正在计算…</source>
        <translation>Working it out…</translation>
    </message>
</context>
<context>
    <name>lumtrax::PrinterPortDialog</name>
    <message>
        <source>USB 打印机</source>
        <translation>USB printer</translation>
    </message>
    <message>
        <source>并口</source>
        <translation>parallel port</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>打印机端口</source>
        <translation>Printer Port</translation>
    </message>
    <message>
        <source>打印作业使用选中的端口。每个端口的设备可从找到的打印机中选择，也可输入设备路径，或网络打印服务器的地址 socket://主机[:端口]（默认端口 9100）；留空则使用该端口的默认设备。</source>
        <translation>Print jobs use the selected port. Choose each port&apos;s device from the printers found, or type a device path or the address of a network print server, socket://HOST[:PORT] (port 9100 by default). Left empty, the port uses its default device.</translation>
    </message>
    <message>
        <source>默认：%1</source>
        <translation>Default: %1</translation>
    </message>
    <message>
        <source>刷新设备</source>
        <translation>Find Devices</translation>
    </message>
    <message>
        <source>测试连接</source>
        <translation>Test Connection</translation>
    </message>
    <message>
        <source>停止测试</source>
        <translation>Stop Test</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>没有找到打印机设备（/dev/usb/lp*、/dev/lp*）。接上打印机并开机后按“刷新设备”。</source>
        <translation>No printer device found (/dev/usb/lp*, /dev/lp*). Connect the printer, switch it on, then press &quot;Find Devices&quot;.</translation>
    </message>
    <message>
        <source>找到 %1 个打印机设备，可在设备列表中选择。</source>
        <translation>Printer devices found: %1. Choose one from the device lists.</translation>
    </message>
    <message>
        <source>LPT%1：%2</source>
        <translation>LPT%1: %2</translation>
    </message>
    <message>
        <source>无法保存设置文件。
%1</source>
        <translation>The settings file could not be saved.
%1</translation>
    </message>
</context>
<context>
    <name>lumtrax::RepeatDialog</name>
    <message>
        <source>页面重复次数</source>
        <translation>Repeats</translation>
    </message>
    <message>
        <source>请选择页面重复打印次数:</source>
        <translation>How often is each selected page printed?</translation>
    </message>
</context>
<context>
    <name>lumtrax::TableImportDialog</name>
    <message>
        <source>分号</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <source>制表符</source>
        <translation>Tab character</translation>
    </message>
    <message>
        <source>逗号</source>
        <translation>Comma</translation>
    </message>
    <message>
        <source>表格文件(*.csv *.tsv *.txt)</source>
        <translation>Table files (*.csv *.tsv *.txt)</translation>
    </message>
    <message>
        <source>所有文件(*.*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>导入表格</source>
        <translation>Import Table</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>%1 ( %2 )</source>
        <translation>%1 ( %2 )</translation>
    </message>
    <message>
        <source>第一行是标题</source>
        <translation>First row is a header</translation>
    </message>
    <message>
        <source>读取方式</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>编码:</source>
        <translation>Encoding:</translation>
    </message>
    <message>
        <source>分隔符:</source>
        <translation>Separator:</translation>
    </message>
    <message>
        <source>保留转义符 (\A …)</source>
        <translation>Keep escape codes (\A …)</translation>
    </message>
    <message>
        <source>不选时表格中的反斜杠按原样打印；选中时\A、\H、\W、\V、\n等按页面内容的转义符处理</source>
        <translation>Unticked, backslashes in the table are printed as they are; ticked, \A, \H, \W, \V, \n and the like act as the escape codes of a page text</translation>
    </message>
    <message>
        <source>对应的列</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>第一行内容:</source>
        <translation>Line 1 text:</translation>
    </message>
    <message>
        <source>第二行内容:</source>
        <translation>Line 2 text:</translation>
    </message>
    <message>
        <source>数量:</source>
        <translation>Quantity:</translation>
    </message>
    <message>
        <source>第一个选中页面的格式</source>
        <translation>Format of the first selected page</translation>
    </message>
    <message>
        <source>新页面的默认格式</source>
        <translation>Default format of new pages</translation>
    </message>
    <message>
        <source>没有选中的页面</source>
        <translation>No page is selected</translation>
    </message>
    <message>
        <source>页面格式</source>
        <translation>Page Format</translation>
    </message>
    <message>
        <source>行</source>
        <comment>a row of the table file</comment>
        <translation>Row</translation>
    </message>
    <message>
        <source>页面内容</source>
        <translation>Page Text</translation>
    </message>
    <message>
        <source>行数</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>重复次数</source>
        <translation>Repeats</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>文件:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>预览（前%1行）:</source>
        <translation>Preview (first %1 rows):</translation>
    </message>
    <message>
        <source>UTF-8（带BOM）</source>
        <translation>UTF-8 (with BOM)</translation>
    </message>
    <message>
        <source>检测结果：%1，%2分隔，%3</source>
        <translation>Detected: %1, separator %2, %3</translation>
    </message>
    <message>
        <source>第一行是标题</source>
        <comment>what was detected</comment>
        <translation>first row is a header</translation>
    </message>
    <message>
        <source>没有标题行</source>
        <comment>what was detected</comment>
        <translation>no header row</translation>
    </message>
    <message>
        <source>提示信息</source>
        <translation>Lumtrax</translation>
    </message>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>第%1列</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>第%1列：%2</source>
        <translation>Column %1: %2</translation>
    </message>
    <message>
        <source>跳过：第一行内容为空</source>
        <translation>Skipped: line 1 text is empty</translation>
    </message>
    <message>
        <source>跳过：数量“%1”不是1到%2的整数</source>
        <translation>Skipped: quantity &quot;%1&quot; is not a whole number from 1 to %2</translation>
    </message>
    <message>
        <source>分为%1个页面</source>
        <translation>Split into %1 pages</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>超出可打印区域</source>
        <translation>Does not fit the printable area</translation>
    </message>
    <message>
        <source>共%1行数据，%2列。</source>
        <translation>Rows: %1, columns: %2.</translation>
    </message>
</context>
</TS>
