<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name></name>
    <message id="sidebarBatch">
        <source>Batch</source>
        <translation>Batch</translation>
    </message>
    <message id="sidebarBrowse">
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message id="collectionTitle">
        <source>Collection</source>
        <translation>Collection</translation>
    </message>
    <message id="downloadsTitle">
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message id="settingsTitle">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="sidebarAbout">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="sidebarAlphaTest">
        <source>Alpha Test</source>
        <translation>Alpha Test</translation>
    </message>
    <message id="batchDownloadsTitle">
        <source>Batch Downloads</source>
        <translation>Batch Downloads</translation>
    </message>
    <message id="syllabusLabel">
        <source>Syllabus</source>
        <translation>Syllabus</translation>
    </message>
    <message id="selectSubject">
        <source>Select subject</source>
        <translation>Select subject</translation>
    </message>
    <message id="yearRangeLabel">
        <source>Year range</source>
        <translation>Year range</translation>
    </message>
    <message id="seasonsLabel">
        <source>Seasons</source>
        <translation>Seasons</translation>
    </message>
    <message id="selectSeason">
        <source>Select season</source>
        <translation>Select season</translation>
    </message>
    <message id="seasonsSelected" numerus="yes">
        <source>%n seasons selected</source>
        <translation>
            <numerusform>%n season selected</numerusform>
            <numerusform>%n seasons selected</numerusform>
        </translation>
    </message>
    <message id="seasonSpring">
        <source>Spring (February - March)</source>
        <translation>Spring (February - March)</translation>
    </message>
    <message id="seasonSummer">
        <source>Summer (May - June)</source>
        <translation>Summer (May - June)</translation>
    </message>
    <message id="seasonWinter">
        <source>Winter (October - November)</source>
        <translation>Winter (October - November)</translation>
    </message>
    <message id="seasonOther">
        <source>Other Seasons</source>
        <translation>Other Seasons</translation>
    </message>
    <message id="paperTypeLabel">
        <source>Paper type</source>
        <translation>Paper type</translation>
    </message>
    <message id="selectPaperNumbers">
        <source>Select paper numbers</source>
        <translation>Select paper numbers</translation>
    </message>
    <message id="paperNumbersSelected" numerus="yes">
        <source>%n paper numbers selected</source>
        <translation>
            <numerusform>%n paper number selected</numerusform>
            <numerusform>%n paper numbers selected</numerusform>
        </translation>
    </message>
    <message id="selectPaperTypes">
        <source>Select paper types</source>
        <translation>Select paper types</translation>
    </message>
    <message id="paperTypesSelected" numerus="yes">
        <source>%n paper types selected</source>
        <translation>
            <numerusform>%n paper type selected</numerusform>
            <numerusform>%n paper types selected</numerusform>
        </translation>
    </message>
    <message id="paperTypeQuestionPaper">
        <source>Question Paper</source>
        <translation>Question Paper</translation>
    </message>
    <message id="paperTypeMarkScheme">
        <source>Mark Scheme</source>
        <translation>Mark Scheme</translation>
    </message>
    <message id="paperTypeSpecimenPaper">
        <source>Specimen Paper</source>
        <translation>Specimen Paper</translation>
    </message>
    <message id="paperTypeSpecimenMarkScheme">
        <source>Specimen Mark Scheme</source>
        <translation>Specimen Mark Scheme</translation>
    </message>
    <message id="paperTypeExaminerReport">
        <source>Examiner Report</source>
        <translation>Examiner Report</translation>
    </message>
    <message id="paperTypeGradeThresholds">
        <source>Grade Thresholds</source>
        <translation>Grade Thresholds</translation>
    </message>
    <message id="paperTypeConfidentialInstructions">
        <source>Confidential Instructions</source>
        <translation>Confidential Instructions</translation>
    </message>
    <message id="paperTypeOthers">
        <source>Others</source>
        <translation>Others</translation>
    </message>
    <message id="selectNone">
        <source>Select none</source>
        <translation>Select none</translation>
    </message>
    <message id="selectAll">
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message id="fieldsNotFilled">
        <source>Some fields are not filled in</source>
        <translation>Some fields are not filled in</translation>
    </message>
    <message id="addToCollection">
        <source>Add to Collection</source>
        <translation>Add to Collection</translation>
    </message>
    <message id="downloadButton">
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message id="subjectsTitle">
        <source>Subjects</source>
        <translation>Subjects</translation>
    </message>
    <message id="subjectNameColumn">
        <source>Subject name</source>
        <translation>Subject name</translation>
    </message>
    <message id="subjectCodeColumn">
        <source>Subject code</source>
        <translation>Subject code</translation>
    </message>
    <message id="browsePapersTitle">
        <source>Browse Papers</source>
        <translation>Browse Papers</translation>
    </message>
    <message id="selectedCount" numerus="yes">
        <source>%n selected</source>
        <translation>
            <numerusform>%n selected</numerusform>
            <numerusform>%n selected</numerusform>
        </translation>
    </message>
    <message id="viewSelection">
        <source>View Selection</source>
        <translation>View Selection</translation>
    </message>
    <message id="homeCrumb">
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message id="entryNameColumn">
        <source>Entry name</source>
        <translation>Entry name</translation>
    </message>
    <message id="typeColumn">
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message id="fileTypeFolder">
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message id="fileTypeQuestionPaper">
        <source>Question paper</source>
        <translation>Question paper</translation>
    </message>
    <message id="fileTypeMarkScheme">
        <source>Mark scheme</source>
        <translation>Mark scheme</translation>
    </message>
    <message id="fileTypeExaminerReport">
        <source>Examiner report</source>
        <translation>Examiner report</translation>
    </message>
    <message id="fileTypeGradeThresholds">
        <source>Grade thresholds</source>
        <translation>Grade thresholds</translation>
    </message>
    <message id="fileTypeConfidentialInstructions">
        <source>Confidential instructions</source>
        <translation>Confidential instructions</translation>
    </message>
    <message id="fileTypeInsert">
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message id="fileTypeSourceFiles">
        <source>Source files</source>
        <translation>Source files</translation>
    </message>
    <message id="fileTypeSpecimenPaper">
        <source>Specimen paper</source>
        <translation>Specimen paper</translation>
    </message>
    <message id="fileTypeSpecimenMarkScheme">
        <source>Specimen mark scheme</source>
        <translation>Specimen mark scheme</translation>
    </message>
    <message id="fileTypeTranscript">
        <source>Transcript</source>
        <translation>Transcript</translation>
    </message>
    <message id="fileTypeSpeakingAssessment">
        <source>Speaking assessment</source>
        <translation>Speaking assessment</translation>
    </message>
    <message id="fileTypeExaminerNotes">
        <source>Examiner's notes</source>
        <translation>Examiner's notes</translation>
    </message>
    <message id="fileTypeSyllabus">
        <source>Syllabus</source>
        <translation>Syllabus</translation>
    </message>
    <message id="fileTypeSpecimenInsert">
        <source>Specimen insert</source>
        <translation>Specimen insert</translation>
    </message>
    <message id="fileTypeSyllabusUpdate">
        <source>Syllabus update</source>
        <translation>Syllabus update</translation>
    </message>
    <message id="fileTypeOther">
        <source>Other file</source>
        <translation>Other file</translation>
    </message>
    <message id="selectedPapers">
        <source>Selected papers</source>
        <translation>Selected papers</translation>
    </message>
    <message id="selectionEmpty">
        <source>Seems like you did not selected any papers yet</source>
        <translation>Seems like you did not selected any papers yet</translation>
    </message>
    <message id="downloadAll">
        <source>Download all</source>
        <translation>Download all</translation>
    </message>
    <message id="removeAll">
        <source>Remove all</source>
        <translation>Remove all</translation>
    </message>
    <message id="tapToRemove">
        <source>Tap to remove any single item</source>
        <translation>Tap to remove any single item</translation>
    </message>
    <message id="collectionEmpty">
        <source>Seems like you did not add anything to collection yet</source>
        <translation>Seems like you did not add anything to collection yet</translation>
    </message>
    <message id="collectedTimeColumn">
        <source>Collected time</source>
        <translation>Collected time</translation>
    </message>
    <message id="papersColumn">
        <source>Papers</source>
        <translation>Papers</translation>
    </message>
    <message id="revealDownloadsFolder">
        <source>Reveal Downloads Folder</source>
        <translation>Reveal Downloads Folder</translation>
    </message>
    <message id="cancelAll">
        <source>Cancel All</source>
        <translation>Cancel All</translation>
    </message>
    <message id="tapToCancel">
        <source>Tap to cancel any download</source>
        <translation>Tap to cancel any download</translation>
    </message>
    <message id="downloadsEmpty">
        <source>Seems like there's nothing to download</source>
        <translation>Seems like there's nothing to download</translation>
    </message>
    <message id="waitingStatus">
        <source>Waiting</source>
        <translation>Waiting</translation>
    </message>
    <message id="fileNameColumn">
        <source>File name</source>
        <translation>File name</translation>
    </message>
    <message id="progressColumn">
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message id="downloadFailed">
        <source>Download failed</source>
        <translation>Download failed</translation>
    </message>
    <message id="downloadPathNotSpecified">
        <source>Download path not specified. Please select a path in Settings page.</source>
        <translation>Download path not specified. Please select a path in Settings page.</translation>
    </message>
    <message id="youAreInTest">
        <source>You're in test</source>
        <translation>You're in test</translation>
    </message>
    <message id="appearanceLabel">
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message id="appearanceAuto">
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message id="appearanceLight">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="appearanceDark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="downloadPathLabel">
        <source>Download path</source>
        <translation>Download path</translation>
    </message>
    <message id="selectDownloadPath">
        <source>Select download path</source>
        <translation>Select download path</translation>
    </message>
    <message id="simultaneousDownloadsLabel">
        <source>Simultaneous downloads</source>
        <translation>Simultaneous downloads</translation>
    </message>
    <message id="languageLabel">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="aboutTitle">
        <source>About Quorvane</source>
        <translation>About Quorvane</translation>
    </message>
    <message id="alphaVersion">
        <source>Alpha version</source>
        <translation>Alpha version</translation>
    </message>
    <message id="lastCommit">
        <source>Last commit </source>
        <translation>Last commit </translation>
    </message>
    <message id="createdBy">
        <source>Created by Tessaly as a part of %1</source>
        <translation>Created by Tessaly as a part of %1</translation>
    </message>
    <message id="sponsorMe">
        <source>Sponsor me</source>
        <translation>Sponsor me</translation>
    </message>
    <message id="wechatPay">
        <source>WeChat Pay</source>
        <translation>WeChat Pay</translation>
    </message>
    <message id="alipay">
        <source>Alipay</source>
        <translation>Alipay</translation>
    </message>
    <message id="alphaTestTitle">
        <source>Alpha Test</source>
        <translation>Alpha Test</translation>
    </message>
    <message id="aboutTestingTitle">
        <source>About testing</source>
        <translation>About testing</translation>
    </message>
    <message id="alphaTestingStage">
        <source>Alpha Testing Stage</source>
        <translation>Alpha Testing Stage</translation>
    </message>
    <message id="thankYouForTesting">
        <source>Thank you for participating in Quorvane Alpha test!</source>
        <translation>Thank you for participating in Quorvane Alpha test!</translation>
    </message>
    <message id="bugReportsTitle">
        <source>Bug reports &amp; Feature requests</source>
        <translation>Bug reports &amp; Feature requests</translation>
    </message>
    <message id="bugReportsBody">
        <source>Alpha versions are designed to be updating frequently, so please report as many bugs (or request as many features) as possible!</source>
        <translation>Alpha versions are designed to be updating frequently, so please report as many bugs (or request as many features) as possible!</translation>
    </message>
    <message id="bugReportsContact">
        <source>Feel free to report them to Tessaly by WeChat directly (recommended), or by email at %1.</source>
        <translation>Feel free to report them to Tessaly by WeChat directly (recommended), or by email at %1.</translation>
    </message>
    <message id="roadmapTitle">
        <source>Roadmap</source>
        <translation>Roadmap</translation>
    </message>
    <message id="roadmapBody">
        <source>This is the updating roadmap of Quorvane.</source>
        <translation>This is the updating roadmap of Quorvane.</translation>
    </message>
    <message id="stageDevelopment">
        <source>Development</source>
        <translation>Development</translation>
    </message>
    <message id="stageAlphaTesting">
        <source>Alpha Testing</source>
        <translation>Alpha Testing</translation>
    </message>
    <message id="stageBetaTesting">
        <source>Beta Testing</source>
        <translation>Beta Testing</translation>
    </message>
    <message id="stageRelease">
        <source>Release</source>
        <translation>Release</translation>
    </message>
    <message id="updatesTitle">
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message id="updatesBody">
        <source>Updates are expected to be released very frequently. Please do often check for updates.</source>
        <translation>Updates are expected to be released very frequently. Please do often check for updates.</translation>
    </message>
    <message id="viewLatestVersion">
        <source>View Latest Version</source>
        <translation>View Latest Version</translation>
    </message>
</context>
</TS>
