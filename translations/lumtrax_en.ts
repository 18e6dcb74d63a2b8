<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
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
</TS>
