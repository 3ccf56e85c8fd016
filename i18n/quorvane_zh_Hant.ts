<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name></name>
    <message id="sidebarBatch">
        <source>Batch</source>
        <translation>批量下載</translation>
    </message>
    <message id="sidebarBrowse">
        <source>Browse</source>
        <translation>檢索試卷</translation>
    </message>
    <message id="collectionTitle">
        <source>Collection</source>
        <translation>收集箱</translation>
    </message>
    <message id="downloadsTitle">
        <source>Downloads</source>
        <translation>下載隊列</translation>
    </message>
    <message id="settingsTitle">
        <source>Settings</source>
        <translation>設置</translation>
    </message>
    <message id="sidebarAbout">
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message id="sidebarAlphaTest">
        <source>Alpha Test</source>
        <translation>Alpha 測試</translation>
    </message>
    <message id="batchDownloadsTitle">
        <source>Batch Downloads</source>
        <translation>批量下載</translation>
    </message>
    <message id="syllabusLabel">
        <source>Syllabus</source>
        <translation>考綱</translation>
    </message>
    <message id="selectSubject">
        <source>Select subject</source>
        <translation>選擇科目</translation>
    </message>
    <message id="yearRangeLabel">
        <source>Year range</source>
        <translation>年份</translation>
    </message>
    <message id="seasonsLabel">
        <source>Seasons</source>
        <translation>考試季</translation>
    </message>
    <message id="selectSeason">
        <source>Select season</source>
        <translation>選擇考試季</translation>
    </message>
    <message id="seasonsSelected" numerus="yes">
        <source>%n seasons selected</source>
        <translation>
            <numerusform>已選擇 %n 個考試季</numerusform>
        </translation>
    </message>
    <message id="seasonSpring">
        <source>Spring (February - March)</source>
        <translation>春季（二月至三月）</translation>
    </message>
    <message id="seasonSummer">
        <source>Summer (May - June)</source>
        <translation>夏季（五月至六月）</translation>
    </message>
    <message id="seasonWinter">
        <source>Winter (October - November)</source>
        <translation>冬季（十月至十一月）</translation>
    </message>
    <message id="seasonOther">
        <source>Other Seasons</source>
        <translation>其他考試季</translation>
    </message>
    <message id="paperTypeLabel">
        <source>Paper type</source>
        <translation>試卷類型</translation>
    </message>
    <message id="selectPaperNumbers">
        <source>Select paper numbers</source>
        <translation>選擇試卷編號</translation>
    </message>
    <message id="paperNumbersSelected" numerus="yes">
        <source>%n paper numbers selected</source>
        <translation>
            <numerusform>已選擇 %n 個試卷編號</numerusform>
        </translation>
    </message>
    <message id="selectPaperTypes">
        <source>Select paper types</source>
        <translation>選擇試卷類型</translation>
    </message>
    <message id="paperTypesSelected" numerus="yes">
        <source>%n paper types selected</source>
        <translation>
            <numerusform>已選擇 %n 種試卷類型</numerusform>
        </translation>
    </message>
    <message id="paperTypeQuestionPaper">
        <source>Question Paper</source>
        <translation>問卷</translation>
    </message>
    <message id="paperTypeMarkScheme">
        <source>Mark Scheme</source>
        <translation>評分標準</translation>
    </message>
    <message id="paperTypeSpecimenPaper">
        <source>Specimen Paper</source>
        <translation>樣例問卷</translation>
    </message>
    <message id="paperTypeSpecimenMarkScheme">
        <source>Specimen Mark Scheme</source>
        <translation>樣例評分標準</translation>
    </message>
    <message id="paperTypeExaminerReport">
        <source>Examiner Report</source>
        <translation>考官報告</translation>
    </message>
    <message id="paperTypeGradeThresholds">
        <source>Grade Thresholds</source>
        <translation>等級閾值</translation>
    </message>
    <message id="paperTypeConfidentialInstructions">
        <source>Confidential Instructions</source>
        <translation>機密說明</translation>
    </message>
    <message id="paperTypeOthers">
        <source>Others</source>
        <translation>其他試卷類型</translation>
    </message>
    <message id="selectNone">
        <source>Select none</source>
        <translation>全不選</translation>
    </message>
    <message id="selectAll">
        <source>Select all</source>
        <translation>全選</translation>
    </message>
    <message id="fieldsNotFilled">
        <source>Some fields are not filled in</source>
        <translation>有必填項未填寫</translation>
    </message>
    <message id="addToCollection">
        <source>Add to Collection</source>
        <translation>添加至收集箱</translation>
    </message>
    <message id="downloadButton">
        <source>Download</source>
        <translation>下載</translation>
    </message>
    <message id="subjectsTitle">
        <source>Subjects</source>
        <translation>科目</translation>
    </message>
    <message id="subjectNameColumn">
        <source>Subject name</source>
        <translation>科目名稱</translation>
    </message>
    <message id="subjectCodeColumn">
        <source>Subject code</source>
        <translation>科目代碼</translation>
    </message>
    <message id="browsePapersTitle">
        <source>Browse Papers</source>
        <translation>檢索試卷</translation>
    </message>
    <message id="selectedCount" numerus="yes">
        <source>%n selected</source>
        <translation>
            <numerusform>已選 %n 張</numerusform>
        </translation>
    </message>
    <message id="viewSelection">
        <source>View Selection</source>
        <translation>查看已選試卷</translation>
    </message>
    <message id="homeCrumb">
        <source>Home</source>
        <translation>根目錄</translation>
    </message>
    <message id="entryNameColumn">
        <source>Entry name</source>
        <translation>項目名稱</translation>
    </message>
    <message id="typeColumn">
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message id="fileTypeFolder">
        <source>Folder</source>
        <translation>文件夾</translation>
    </message>
    <message id="fileTypeQuestionPaper">
        <source>Question paper</source>
        <translation>問卷</translation>
    </message>
    <message id="fileTypeMarkScheme">
        <source>Mark scheme</source>
        <translation>評分標準</translation>
    </message>
    <message id="fileTypeExaminerReport">
        <source>Examiner report</source>
        <translation>考官報告</translation>
    </message>
    <message id="fileTypeGradeThresholds">
        <source>Grade thresholds</source>
        <translation>等級閾值</translation>
    </message>
    <message id="fileTypeConfidentialInstructions">
        <source>Confidential instructions</source>
        <translation>機密說明</translation>
    </message>
    <message id="fileTypeInsert">
        <source>Insert</source>
        <translation>插頁</translation>
    </message>
    <message id="fileTypeSourceFiles">
        <source>Source files</source>
        <translation>源文件</translation>
    </message>
    <message id="fileTypeSpecimenPaper">
        <source>Specimen paper</source>
        <translation>樣例問卷</translation>
    </message>
    <message id="fileTypeSpecimenMarkScheme">
        <source>Specimen mark scheme</source>
        <translation>樣例評分標準</translation>
    </message>
    <message id="fileTypeTranscript">
        <source>Transcript</source>
        <translation>抄本</translation>
    </message>
    <message id="fileTypeSpeakingAssessment">
        <source>Speaking assessment</source>
        <translation>口語測評</translation>
    </message>
    <message id="fileTypeExaminerNotes">
        <source>Examiner's notes</source>
        <translation>考官備注</translation>
    </message>
    <message id="fileTypeSyllabus">
        <source>Syllabus</source>
        <translation>課程大綱</translation>
    </message>
    <message id="fileTypeSpecimenInsert">
        <source>Specimen insert</source>
        <translation>樣例插頁</translation>
    </message>
    <message id="fileTypeSyllabusUpdate">
        <source>Syllabus update</source>
        <translation>課綱更新</translation>
    </message>
    <message id="fileTypeOther">
        <source>Other file</source>
        <translation>其他文件</translation>
    </message>
    <message id="selectedPapers">
        <source>Selected papers</source>
        <translation>已選試卷</translation>
    </message>
    <message id="selectionEmpty">
        <source>Seems like you did not selected any papers yet</source>
        <translation>您似乎未選擇任何試卷</translation>
    </message>
    <message id="downloadAll">
        <source>Download all</source>
        <translation>全部下載</translation>
    </message>
    <message id="removeAll">
        <source>Remove all</source>
        <translation>全部移除</translation>
    </message>
    <message id="tapToRemove">
        <source>Tap to remove any single item</source>
        <translation>單擊以移除任意項</translation>
    </message>
    <message id="collectionEmpty">
        <source>Seems like you did not add anything to collection yet</source>
        <translation>您似乎未在收集箱中添加任何項目</translation>
    </message>
    <message id="collectedTimeColumn">
        <source>Collected time</source>
        <translation>收集時間</translation>
    </message>
    <message id="papersColumn">
        <source>Papers</source>
        <translation>試卷數</translation>
    </message>
    <message id="revealDownloadsFolder">
        <source>Reveal Downloads Folder</source>
        <translation>打開下載文件夾</translation>
    </message>
    <message id="cancelAll">
        <source>Cancel All</source>
        <translation>全部取消</translation>
    </message>
    <message id="tapToCancel">
        <source>Tap to cancel any download</source>
        <translation>單擊以取消任意下載</translation>
    </message>
    <message id="downloadsEmpty">
        <source>Seems like there's nothing to download</source>
        <translation>下載隊列似乎是空的</translation>
    </message>
    <message id="waitingStatus">
        <source>Waiting</source>
        <translation>等待中</translation>
    </message>
    <message id="fileNameColumn">
        <source>File name</source>
        <translation>文件名</translation>
    </message>
    <message id="progressColumn">
        <source>Progress</source>
        <translation>下載進度</translation>
    </message>
    <message id="downloadFailed">
        <source>Download failed</source>
        <translation>下載失敗</translation>
    </message>
    <message id="downloadPathNotSpecified">
        <source>Download path not specified. Please select a path in Settings page.</source>
        <translation>您未指定下載路徑，請在設置頁面選擇一個路徑。</translation>
    </message>
    <message id="youAreInTest">
        <source>You're in test</source>
        <translation>正在使用測試版</translation>
    </message>
    <message id="appearanceLabel">
        <source>Appearance</source>
        <translation>外觀</translation>
    </message>
    <message id="appearanceAuto">
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message id="appearanceLight">
        <source>Light</source>
        <translation>淺色</translation>
    </message>
    <message id="appearanceDark">
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message id="downloadPathLabel">
        <source>Download path</source>
        <translation>下載路徑</translation>
    </message>
    <message id="selectDownloadPath">
        <source>Select download path</source>
        <translation>選擇下載路徑</translation>
    </message>
    <message id="simultaneousDownloadsLabel">
        <source>Simultaneous downloads</source>
        <translation>同時下載數</translation>
    </message>
    <message id="languageLabel">
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message id="aboutTitle">
        <source>About Quorvane</source>
        <translation>關於 Quorvane</translation>
    </message>
    <message id="alphaVersion">
        <source>Alpha version</source>
        <translation>Alpha 版</translation>
    </message>
    <message id="lastCommit">
        <source>Last commit </source>
        <translation>上次提交為 </translation>
    </message>
    <message id="createdBy">
        <source>Created by Tessaly as a part of %1</source>
        <translation>由 Tessaly 作為 %1 的一員開發</translation>
    </message>
    <message id="sponsorMe">
        <source>Sponsor me</source>
        <translation>支持一下</translation>
    </message>
    <message id="wechatPay">
        <source>WeChat Pay</source>
        <translation>微信支付</translation>
    </message>
    <message id="alipay">
        <source>Alipay</source>
        <translation>支付宝</translation>
    </message>
    <message id="alphaTestTitle">
        <source>Alpha Test</source>
        <translation>Alpha 測試版</translation>
    </message>
    <message id="aboutTestingTitle">
        <source>About testing</source>
        <translation>關於測試版</translation>
    </message>
    <message id="alphaTestingStage">
        <source>Alpha Testing Stage</source>
        <translation>Alpha 測試階段</translation>
    </message>
    <message id="thankYouForTesting">
        <source>Thank you for participating in Quorvane Alpha test!</source>
        <translation>感謝您參加 Quorvane Alpha 測試！</translation>
    </message>
    <message id="bugReportsTitle">
        <source>Bug reports &amp; Feature requests</source>
        <translation>報告漏洞與請求功能</translation>
    </message>
    <message id="bugReportsBody">
        <source>Alpha versions are designed to be updating frequently, so please report as many bugs (or request as many features) as possible!</source>
        <translation>Alpha 測試正是為了版本快速迭代而設計的，所以請盡多反饋錯誤漏洞和新功能請求！</translation>
    </message>
    <message id="bugReportsContact">
        <source>Feel free to report them to Tessaly by WeChat directly (recommended), or by email at %1.</source>
        <translation>請報告此類信息至 Tessaly 的微信（推薦），或發送郵件至 %1。</translation>
    </message>
    <message id="roadmapTitle">
        <source>Roadmap</source>
        <translation>迭代路線圖</translation>
    </message>
    <message id="roadmapBody">
        <source>This is the updating roadmap of Quorvane.</source>
        <translation>以下為 Quorvane 的迭代路線圖。</translation>
    </message>
    <message id="stageDevelopment">
        <source>Development</source>
        <translation>開發階段</translation>
    </message>
    <message id="stageAlphaTesting">
        <source>Alpha Testing</source>
        <translation>Alpha 測試</translation>
    </message>
    <message id="stageBetaTesting">
        <source>Beta Testing</source>
        <translation>Beta 測試</translation>
    </message>
    <message id="stageRelease">
        <source>Release</source>
        <translation>正式版發佈</translation>
    </message>
    <message id="updatesTitle">
        <source>Updates</source>
        <translation>更新</translation>
    </message>
    <message id="updatesBody">
        <source>Updates are expected to be released very frequently. Please do often check for updates.</source>
        <translation>我將會頻繁發佈更新，所以請經常來檢查是否正在使用最新版本。</translation>
    </message>
    <message id="viewLatestVersion">
        <source>View Latest Version</source>
        <translation>查看最新版本</translation>
    </message>
</context>
</TS>
