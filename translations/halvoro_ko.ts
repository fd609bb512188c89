<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>ASR</name>
    <message>
        <source>Couldn&apos;t reach the dictation service.</source>
        <translation>받아쓰기 서비스에 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>Dictation stream interrupted.</source>
        <translation>받아쓰기 스트림이 중단되었습니다.</translation>
    </message>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>세션이 만료되었습니다. 다시 로그인하세요.</translation>
    </message>
</context>
<context>
    <name>ActionLooks</name>
    <message>
        <source>Clean dictation at your cursor</source>
        <translation>커서 위치에 깔끔하게 받아쓰기</translation>
    </message>
    <message>
        <source>Dictate and translate in one step</source>
        <translation>받아쓰기와 번역을 한 번에</translation>
    </message>
    <message>
        <source>Ask, or edit your selection</source>
        <translation>질문하거나 선택한 텍스트 편집</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>다듬은 문장</translation>
    </message>
</context>
<context>
    <name>AssistClient</name>
    <message>
        <source>The assistant produced an unreadable response. Please try again.</source>
        <translation>어시스턴트가 읽을 수 없는 응답을 반환했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The assistant took too long. Please try again.</source>
        <translation>어시스턴트 응답 시간이 초과되었습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the assistant service.</source>
        <translation>어시스턴트 서비스에 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>The assistant had a problem. Please try again.</source>
        <translation>어시스턴트에 문제가 발생했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The assistant ended unexpectedly. Please try again.</source>
        <translation>어시스턴트 응답이 예기치 않게 종료되었습니다. 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>AudioCaptureEngine</name>
    <message>
        <source>Microphone access is off. Allow Halvoro to use the microphone in your desktop&apos;s sound or privacy settings.</source>
        <translation>마이크 접근이 꺼져 있습니다. 데스크톱의 사운드 또는 개인정보 설정에서 Halvoro의 마이크 사용을 허용하세요.</translation>
    </message>
    <message>
        <source>Couldn&apos;t start the microphone.</source>
        <translation>마이크를 시작할 수 없습니다.</translation>
    </message>
    <message>
        <source>The microphone changed and capture couldn&apos;t resume. Try dictating again.</source>
        <translation>마이크가 변경되어 녹음을 재개할 수 없습니다. 다시 받아쓰기를 시도하세요.</translation>
    </message>
</context>
<context>
    <name>AuthErrorMapper</name>
    <message>
        <source>Too many attempts. Please wait a moment and try again.</source>
        <translation>시도 횟수가 너무 많습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Confirm your email — enter the 6-digit code we sent you.</source>
        <translation>이메일을 확인하세요. 보내 드린 6자리 코드를 입력하세요.</translation>
    </message>
    <message>
        <source>Incorrect email or password.</source>
        <translation>이메일 또는 비밀번호가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>That code is incorrect or expired. Request a new one.</source>
        <translation>코드가 올바르지 않거나 만료되었습니다. 새 코드를 요청하세요.</translation>
    </message>
    <message>
        <source>Choose a stronger password — avoid short, common, or previously-leaked ones.</source>
        <translation>더 강력한 비밀번호를 선택하세요. 짧거나 흔하거나 이전에 유출된 비밀번호는 피하세요.</translation>
    </message>
    <message>
        <source>An account with this email already exists. Sign in instead.</source>
        <translation>이 이메일을 사용하는 계정이 이미 있습니다. 대신 로그인하세요.</translation>
    </message>
    <message>
        <source>Your new password must be different from your old one.</source>
        <translation>새 비밀번호는 이전 비밀번호와 달라야 합니다.</translation>
    </message>
    <message>
        <source>Couldn&apos;t complete that. Please try again.</source>
        <translation>완료할 수 없습니다. 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>CappedAnswer</name>
    <message>
        <source>The result was too long, so nothing was inserted.</source>
        <translation>결과가 너무 길어서 아무것도 삽입하지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>CleanupClient</name>
    <message>
        <source>Cleanup took too long. Please try again.</source>
        <translation>텍스트 정리 시간이 초과되었습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the cleanup service.</source>
        <translation>텍스트 정리 서비스에 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>The cleanup service had a problem. Please try again.</source>
        <translation>텍스트 정리 서비스에 문제가 발생했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Cleanup produced an unreadable response. Please try again.</source>
        <translation>텍스트 정리 응답을 읽을 수 없습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Cleanup ended unexpectedly. Please try again.</source>
        <translation>텍스트 정리가 예기치 않게 종료되었습니다. 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>DictationSession</name>
    <message>
        <source>Cleanup is unavailable. Please relaunch.</source>
        <translation>정리 기능을 사용할 수 없습니다. 다시 실행해 주세요.</translation>
    </message>
    <message>
        <source>The assistant is unavailable. Please relaunch.</source>
        <translation>어시스턴트를 사용할 수 없습니다. 다시 실행해 주세요.</translation>
    </message>
    <message>
        <source>Nothing to insert.</source>
        <translation>삽입할 내용이 없습니다.</translation>
    </message>
    <message>
        <source>The assistant had nothing to say.</source>
        <translation>어시스턴트가 답할 내용이 없었습니다.</translation>
    </message>
    <message>
        <source>Keyboard access is required</source>
        <translation>키보드 접근이 필요합니다</translation>
    </message>
    <message>
        <source>Halvoro needs keyboard access to detect your shortcuts. They work in an X11 session.</source>
        <translation>단축키를 감지하려면 Halvoro에 키보드 접근이 필요합니다. 단축키는 X11 세션에서 작동합니다.</translation>
    </message>
    <message>
        <source>Your shortcuts couldn&apos;t start. Please relaunch Halvoro.</source>
        <translation>단축키를 시작할 수 없습니다. Halvoro를 다시 실행해 주세요.</translation>
    </message>
    <message>
        <source>Sign in to dictate</source>
        <translation>받아쓰기하려면 로그인하세요</translation>
    </message>
    <message>
        <source>Shortcut ignored: answer the Halvoro window first.</source>
        <translation>단축키가 무시되었습니다. 먼저 Halvoro 창에 응답하세요.</translation>
    </message>
    <message>
        <source>Recognition took too long. Please try again.</source>
        <translation>인식에 시간이 너무 오래 걸렸습니다. 다시 시도해 주세요.</translation>
    </message>
    <message>
        <source>Microphone access is required</source>
        <translation>마이크 접근이 필요합니다</translation>
    </message>
    <message>
        <source>Halvoro needs the microphone to capture your speech.</source>
        <translation>음성을 녹음하려면 Halvoro에 마이크가 필요합니다.</translation>
    </message>
    <message>
        <source>Permission lost. Open Halvoro&apos;s Settings to re-enable it.</source>
        <translation>권한이 해제되었습니다. Halvoro 설정을 열어 다시 켜세요.</translation>
    </message>
    <message>
        <source>Injection is unavailable. Please relaunch.</source>
        <translation>텍스트를 삽입할 수 없습니다. 다시 실행해 주세요.</translation>
    </message>
    <message>
        <source>Couldn&apos;t verify the text landed here.</source>
        <translation>텍스트가 여기에 입력되었는지 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>Accessibility access is required</source>
        <translation>접근성 권한이 필요합니다</translation>
    </message>
    <message>
        <source>Halvoro needs Accessibility to insert the cleaned text at your cursor.</source>
        <translation>정리된 텍스트를 커서 위치에 삽입하려면 Halvoro에 접근성 권한이 필요합니다.</translation>
    </message>
    <message>
        <source>Set a translation language in Voice &amp; Language settings first.</source>
        <translation>먼저 음성 및 언어 설정에서 번역 언어를 정하세요.</translation>
    </message>
    <message>
        <source>Didn&apos;t catch a command — try again.</source>
        <translation>명령을 알아듣지 못했습니다. 다시 시도해 주세요.</translation>
    </message>
</context>
<context>
    <name>DictionaryExporter</name>
    <message>
        <source>Couldn&apos;t read that file.</source>
        <translation>파일을 읽을 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>FeedbackClient</name>
    <message>
        <source>Couldn&apos;t reach the service.</source>
        <translation>서비스에 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>Couldn&apos;t send feedback.</source>
        <translation>피드백을 보낼 수 없습니다.</translation>
    </message>
    <message>
        <source>Feedback is unavailable right now.</source>
        <translation>지금은 피드백을 보낼 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>Halvoro</name>
    <message>
        <source>Correction sync is off.</source>
        <translation>교정 동기화가 꺼져 있습니다.</translation>
    </message>
    <message>
        <source>Any time</source>
        <translation>전체 기간</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>오늘</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>최근 7일</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>최근 30일</translation>
    </message>
    <message>
        <source> is already used by another shortcut. </source>
        <translation> 키는 다른 단축키에서 이미 사용 중입니다. </translation>
    </message>
    <message>
        <source>Choose a different key.</source>
        <translation>다른 키를 선택하세요.</translation>
    </message>
    <message>
        <source>Dictation</source>
        <translation>받아쓰기</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>번역</translation>
    </message>
    <message>
        <source>Translate → </source>
        <translation>번역 → </translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>질문하기</translation>
    </message>
    <message>
        <source>Polishing…</source>
        <translation>다듬는 중…</translation>
    </message>
    <message>
        <source>Dictate</source>
        <translation>받아쓰기</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>다듬기</translation>
    </message>
    <message>
        <source>Right Super</source>
        <translation>오른쪽 Super</translation>
    </message>
    <message>
        <source>Right Alt</source>
        <translation>오른쪽 Alt</translation>
    </message>
    <message>
        <source>Left Super</source>
        <translation>왼쪽 Super</translation>
    </message>
    <message>
        <source>Left Alt</source>
        <translation>왼쪽 Alt</translation>
    </message>
    <message>
        <source>Right Ctrl</source>
        <translation>오른쪽 Ctrl</translation>
    </message>
    <message>
        <source>Right Shift</source>
        <translation>오른쪽 Shift</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Hold to talk</source>
        <translation>누른 채 말하기</translation>
    </message>
    <message>
        <source>Tap to toggle</source>
        <translation>한 번 눌러 전환</translation>
    </message>
    <message>
        <source>The Menu key opens the context menu in most apps. Holding it to talk will fight that menu.</source>
        <translation>Menu 키는 대부분의 앱에서 컨텍스트 메뉴를 엽니다. 말하려고 누르고 있으면 이 메뉴와 충돌합니다.</translation>
    </message>
    <message>
        <source>On your keyboard layout Right Alt is AltGr, which types characters such as @ and €. Typing one never starts a dictation, but the shortcut answers a moment later than other keys.</source>
        <translation>사용 중인 키보드 배열에서 오른쪽 Alt는 @, € 같은 문자를 입력하는 AltGr입니다. 문자를 입력해도 받아쓰기가 시작되지는 않지만, 이 단축키는 다른 키보다 조금 늦게 반응합니다.</translation>
    </message>
    <message>
        <source>While Super is held, any other key you press becomes a Super shortcut. Brushing a key mid-sentence could trigger one.</source>
        <translation>Super를 누르고 있는 동안 다른 키를 누르면 Super 단축키가 됩니다. 문장 중간에 키를 살짝 건드리기만 해도 단축키가 실행될 수 있습니다.</translation>
    </message>
    <message>
        <source>While Ctrl is held, other keys become Ctrl shortcuts; some apps and the desktop also bind Ctrl combinations.</source>
        <translation>Ctrl을 누르고 있는 동안 다른 키는 Ctrl 단축키가 됩니다. 일부 앱과 데스크톱도 Ctrl 조합을 사용합니다.</translation>
    </message>
    <message>
        <source>Shift is pressed constantly while typing capitals — in tap-to-toggle it can start/stop recording during normal typing.</source>
        <translation>Shift는 대문자를 입력할 때 자주 누르게 됩니다. 한 번 눌러 전환 방식에서는 평소 입력 중에 녹음이 시작되거나 멈출 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>Injector</name>
    <message>
        <source>Turn on assistive technologies in your desktop&apos;s accessibility settings, then try again.</source>
        <translation>데스크톱 접근성 설정에서 보조 기술을 켠 다음 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Cancelled before text could be inserted.</source>
        <translation>텍스트를 입력하기 전에 취소되었습니다.</translation>
    </message>
    <message>
        <source>Couldn&apos;t insert the text into the focused field.</source>
        <translation>포커스된 입력란에 텍스트를 입력할 수 없습니다.</translation>
    </message>
    <message>
        <source>Your earlier clipboard was pasted instead of the text.</source>
        <translation>텍스트 대신 이전 클립보드 내용이 붙여넣어졌습니다.</translation>
    </message>
</context>
<context>
    <name>KeychainSessionStorage</name>
    <message>
        <source>Couldn&apos;t access your saved sign-in. Please sign in again.</source>
        <translation>저장된 로그인 정보에 접근할 수 없습니다. 다시 로그인하세요.</translation>
    </message>
</context>
<context>
    <name>LocalStore</name>
    <message>
        <source>Couldn&apos;t open local storage. Some history and dictionary features may be unavailable.</source>
        <translation>로컬 저장소를 열 수 없습니다. 일부 기록 및 사전 기능을 사용하지 못할 수 있습니다.</translation>
    </message>
    <message>
        <source>Couldn&apos;t open local storage.</source>
        <translation>로컬 저장소를 열 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>OAuthCallback</name>
    <message>
        <source>Google sign-in didn&apos;t complete. Please try again.</source>
        <translation>Google 로그인이 완료되지 않았습니다. 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>ProxyErrorCatalog</name>
    <message>
        <source>error.validation_error</source>
        <extracomment>That request couldn’t be processed. Please try again.</extracomment>
        <translation>요청을 처리할 수 없습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>error.unauthorized</source>
        <extracomment>Your session expired — sign in again.</extracomment>
        <translation>세션이 만료되었습니다. 다시 로그인하세요.</translation>
    </message>
    <message>
        <source>error.concurrency_limit</source>
        <extracomment>Too many dictations at once. Finish one and try again.</extracomment>
        <translation>동시에 진행 중인 받아쓰기가 너무 많습니다. 하나를 마친 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>error.rate_limited</source>
        <extracomment>Too many requests. Wait a moment and try again.</extracomment>
        <translation>요청이 너무 많습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>error.not_configured</source>
        <extracomment>The service isn’t available right now. Please try again later.</extracomment>
        <translation>지금은 서비스를 사용할 수 없습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>error.service_busy</source>
        <extracomment>Halvoro is busy right now. Please try again in a moment.</extracomment>
        <translation>지금 Halvoro가 혼잡합니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>error.audio_overflow</source>
        <extracomment>That was too much audio at once. Try a shorter dictation.</extracomment>
        <translation>한 번에 보낸 오디오가 너무 많습니다. 더 짧게 받아쓰기해 보세요.</translation>
    </message>
    <message>
        <source>error.upstream_timeout</source>
        <extracomment>That took too long. Please try again.</extracomment>
        <translation>시간이 너무 오래 걸렸습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>error.upstream_error</source>
        <extracomment>Something went wrong upstream. Please try again.</extracomment>
        <translation>서버 쪽에서 문제가 발생했습니다. 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>QtAudioInput</name>
    <message>
        <source>The sound server did not open the input in time.</source>
        <translation>사운드 서버가 제시간에 입력을 열지 못했습니다.</translation>
    </message>
    <message>
        <source>The input device could not be opened.</source>
        <translation>입력 장치를 열 수 없습니다.</translation>
    </message>
    <message>
        <source>The input device could not be read.</source>
        <translation>입력 장치에서 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The input device delivered no data.</source>
        <translation>입력 장치에서 데이터가 전달되지 않았습니다.</translation>
    </message>
    <message>
        <source>The input device is not usable.</source>
        <translation>입력 장치를 사용할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>StartGiveUpNotice</name>
    <message>
        <source>Halvoro did not answer</source>
        <translation>Halvoro가 응답하지 않았습니다</translation>
    </message>
    <message>
        <source>Halvoro is already running, but it did not answer, so the link was not opened. Quit Halvoro, or end its process in a task manager, then try again.</source>
        <translation>Halvoro가 이미 실행 중이지만 응답하지 않아 링크를 열지 못했습니다. Halvoro를 종료하거나 작업 관리자에서 해당 프로세스를 끝낸 다음 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Halvoro is already running, but it did not answer. Quit Halvoro, or end its process in a task manager, then start it again.</source>
        <translation>Halvoro가 이미 실행 중이지만 응답하지 않았습니다. Halvoro를 종료하거나 작업 관리자에서 해당 프로세스를 끝낸 다음 다시 시작하세요.</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>SupabaseAuthAPI</name>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>세션이 만료되었습니다. 다시 로그인하세요.</translation>
    </message>
    <message>
        <source>Couldn&apos;t sign you in. Please try again.</source>
        <translation>로그인할 수 없습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the sign-in service.</source>
        <translation>로그인 서비스에 연결할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>SupabaseTokenProvider</name>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>세션이 만료되었습니다. 다시 로그인하세요.</translation>
    </message>
    <message>
        <source>Sign in to dictate.</source>
        <translation>받아쓰기를 사용하려면 로그인하세요.</translation>
    </message>
</context>
<context>
    <name>WalkthroughView</name>
    <message>
        <source>Get started</source>
        <translation>시작하기</translation>
    </message>
    <message>
        <source>Let’s go</source>
        <translation>바로 시작</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>계속</translation>
    </message>
</context>
<context>
    <name>WebAuthenticationRunner</name>
    <message>
        <source>Couldn&apos;t open Google sign-in.</source>
        <translation>Google 로그인을 열 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>halvoro::AboutSettingsView</name>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>문의</translation>
    </message>
    <message>
        <source>Hold a key, speak, get polished text at your cursor.</source>
        <translation>키를 누른 채 말하면 다듬어진 텍스트가 커서 위치에 입력됩니다.</translation>
    </message>
    <message>
        <source>Help &amp; About</source>
        <translation>도움말 및 정보</translation>
    </message>
    <message>
        <source>Version and support.</source>
        <translation>버전 및 지원.</translation>
    </message>
</context>
<context>
    <name>halvoro::AccountPaneView</name>
    <message>
        <source>Account</source>
        <translation>계정</translation>
    </message>
    <message>
        <source>Usage is counted locally on this computer at v1. Audio is processed and discarded — never stored.</source>
        <translation>v1에서는 사용량을 이 컴퓨터에서 로컬로 집계합니다. 오디오는 처리 후 폐기되며 저장되지 않습니다.</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>Who is signed in on this computer.</source>
        <translation>이 컴퓨터에 로그인한 계정입니다.</translation>
    </message>
</context>
<context>
    <name>halvoro::ActivityContent</name>
    <message>
        <source>Words dictated</source>
        <translation>받아쓴 단어</translation>
    </message>
    <message>
        <source>Dictation time</source>
        <translation>받아쓰기 시간</translation>
    </message>
    <message>
        <source>Speaking speed</source>
        <translation>말하기 속도</translation>
    </message>
    <message>
        <source>Time saved</source>
        <translation>절약한 시간</translation>
    </message>
</context>
<context>
    <name>halvoro::AnswerPanelController</name>
    <message>
        <source>Halvoro Answer</source>
        <translation>Halvoro 답변</translation>
    </message>
</context>
<context>
    <name>halvoro::AnswerPanelView</name>
    <message>
        <source>Answer</source>
        <translation>답변</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>질문</translation>
    </message>
    <message>
        <source>Copy question</source>
        <translation>질문 복사</translation>
    </message>
    <message>
        <source>Copy answer</source>
        <translation>답변 복사</translation>
    </message>
    <message>
        <source>Thinking…</source>
        <translation>생각하는 중…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>삽입</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>The answer was too long: only its beginning is shown.</source>
        <translation>답변이 너무 길어 앞부분만 표시합니다.</translation>
    </message>
</context>
<context>
    <name>halvoro::AppDelegate</name>
    <message>
        <source>You&apos;re up to date.</source>
        <translation>최신 버전을 사용 중입니다.</translation>
    </message>
    <message>
        <source>Couldn&apos;t check for updates. Try again later.</source>
        <translation>업데이트를 확인할 수 없습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>Permission lost. Open Halvoro&apos;s Settings to re-enable it.</source>
        <translation>권한이 해제되었습니다. Halvoro 설정을 열어 다시 켜세요.</translation>
    </message>
    <message>
        <source>Turn On</source>
        <translation>켜기</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>설정 열기</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Halvoro %1 is available.</source>
        <translation>Halvoro %1 버전을 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>You have version %1. The new version is at %2</source>
        <translation>현재 버전은 %1입니다. 새 버전 다운로드: %2</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>다운로드 페이지 열기</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>나중에</translation>
    </message>
    <message>
        <source>Couldn&apos;t restart Halvoro. Quit and open it again.</source>
        <translation>Halvoro를 다시 시작할 수 없습니다. 종료한 후 다시 여세요.</translation>
    </message>
    <message>
        <source>Sign out of Halvoro?</source>
        <translation>Halvoro에서 로그아웃할까요?</translation>
    </message>
    <message>
        <source>Signing out deletes this computer&apos;s dictation history, saved corrections and dictionary. Your account stays as it is.</source>
        <translation>로그아웃하면 이 컴퓨터의 받아쓰기 기록, 저장된 교정 내용, 사전이 삭제됩니다. 계정은 그대로 유지됩니다.</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the update server. Try again later.</source>
        <translation>업데이트 서버에 연결할 수 없습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>halvoro::AppearanceSettingsView</name>
    <message>
        <source>Automatic</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>모양</translation>
    </message>
    <message>
        <source>Pick how Halvoro looks.</source>
        <translation>Halvoro의 모양을 선택하세요.</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>테마</translation>
    </message>
    <message>
        <source>Koi</source>
        <translation>Koi</translation>
    </message>
    <message>
        <source>Light · New</source>
        <translation>라이트 · 새 디자인</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>클래식</translation>
    </message>
    <message>
        <source>Warm · Original</source>
        <translation>웜 · 오리지널</translation>
    </message>
    <message>
        <source>Restyles the whole window — sidebar, panes and cards. Koi matches the new look of the Halvoro website; Classic is the look Halvoro started with. Changes apply right away.</source>
        <translation>사이드바, 패널, 카드 등 창 전체의 스타일을 바꿉니다. Koi는 Halvoro 웹사이트의 새 디자인과 같고, 클래식은 Halvoro의 처음 디자인입니다. 변경 사항은 바로 적용됩니다.</translation>
    </message>
    <message>
        <source>Recording pill</source>
        <translation>녹음 표시기</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>바이올렛</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>모노크롬</translation>
    </message>
    <message>
        <source>Waveform style</source>
        <translation>파형 스타일</translation>
    </message>
    <message>
        <source>Bottom center</source>
        <translation>하단 중앙</translation>
    </message>
    <message>
        <source>Near cursor</source>
        <translation>커서 근처</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>Show live transcript</source>
        <translation>실시간 텍스트 표시</translation>
    </message>
    <message>
        <source>expand the pill while speaking</source>
        <translation>말하는 동안 표시기 확장</translation>
    </message>
    <message>
        <source>Never plays a sound. Changes apply from the next dictation.</source>
        <translation>소리는 재생하지 않습니다. 변경 사항은 다음 받아쓰기부터 적용됩니다.</translation>
    </message>
    <message>
        <source>Answer panel</source>
        <translation>답변 패널</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>다크</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>라이트</translation>
    </message>
    <message>
        <source>Auto follows your desktop&apos;s light or dark style.</source>
        <translation>자동은 데스크톱의 라이트 또는 다크 스타일을 따릅니다.</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>기본값으로 재설정</translation>
    </message>
    <message>
        <source>Panel size</source>
        <translation>패널 크기</translation>
    </message>
    <message>
        <source>Drag the answer panel&apos;s bottom-right corner to resize it; the text scales with it.</source>
        <translation>답변 패널의 오른쪽 아래 모서리를 끌어 크기를 조절하세요. 텍스트 크기도 함께 조절됩니다.</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>인터페이스 언어</translation>
    </message>
    <message>
        <source>Display language</source>
        <translation>표시 언어</translation>
    </message>
    <message>
        <source>the app&apos;s UI text</source>
        <translation>앱 UI 텍스트</translation>
    </message>
    <message>
        <source>Halvoro follows your desktop&apos;s language by default. Changing this takes effect after you relaunch.</source>
        <translation>Halvoro는 기본적으로 데스크톱 언어를 따릅니다. 변경 사항은 다시 실행한 후 적용됩니다.</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <translation>다시 실행</translation>
    </message>
</context>
<context>
    <name>halvoro::AssistantSettingsView</name>
    <message>
        <source>Assistant</source>
        <translation>어시스턴트</translation>
    </message>
    <message>
        <source>Ask questions or edit your selected text on demand.</source>
        <translation>필요할 때 질문하거나 선택한 텍스트를 편집하세요.</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>작동 방식</translation>
    </message>
    <message>
        <source>Set the assistant shortcut in the Shortcuts pane.</source>
        <translation>어시스턴트 단축키는 단축키 패널에서 설정하세요.</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>개인정보 보호</translation>
    </message>
    <message>
        <source>Read only when you press the key · capped at 20,000 characters · never passively.</source>
        <translation>키를 누를 때만 읽음 · 최대 20,000자 · 백그라운드에서는 읽지 않음.</translation>
    </message>
</context>
<context>
    <name>halvoro::AuthCoordinator</name>
    <message>
        <source>Enter your email and a password.</source>
        <translation>이메일과 비밀번호를 입력하세요.</translation>
    </message>
    <message>
        <source>Couldn&apos;t create your account. Please try again.</source>
        <translation>계정을 만들 수 없습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Enter the code from your email.</source>
        <translation>이메일로 받은 코드를 입력하세요.</translation>
    </message>
    <message>
        <source>That code didn&apos;t work. Please try again.</source>
        <translation>코드가 올바르지 않습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Please wait %1s before requesting another code.</source>
        <translation>%1초 후에 코드를 다시 요청하세요.</translation>
    </message>
    <message>
        <source>Couldn&apos;t resend the code. Please try again.</source>
        <translation>코드를 다시 보낼 수 없습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Enter your email and password.</source>
        <translation>이메일과 비밀번호를 입력하세요.</translation>
    </message>
    <message>
        <source>Couldn&apos;t sign you in. Please try again.</source>
        <translation>로그인할 수 없습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Enter your email address.</source>
        <translation>이메일 주소를 입력하세요.</translation>
    </message>
    <message>
        <source>Couldn&apos;t send a reset code. Please try again.</source>
        <translation>재설정 코드를 보낼 수 없습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Enter the code and a new password.</source>
        <translation>코드와 새 비밀번호를 입력하세요.</translation>
    </message>
    <message>
        <source>That code is incorrect or expired. Request a new one.</source>
        <translation>코드가 올바르지 않거나 만료되었습니다. 새 코드를 요청하세요.</translation>
    </message>
    <message>
        <source>Couldn&apos;t set your new password. Request a new code and try again.</source>
        <translation>새 비밀번호를 설정할 수 없습니다. 새 코드를 요청한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Google sign-in isn&apos;t available right now.</source>
        <translation>지금은 Google 로그인을 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Google sign-in didn&apos;t complete. Please try again.</source>
        <translation>Google 로그인이 완료되지 않았습니다. 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>halvoro::ChipRemoveButton</name>
    <message>
        <source>Remove %1</source>
        <translation>%1 제거</translation>
    </message>
</context>
<context>
    <name>halvoro::DictionaryPaneView</name>
    <message>
        <source>Import…</source>
        <translation>가져오기…</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>내보내기…</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>사전</translation>
    </message>
    <message>
        <source>Names, jargon, and brands Halvoro snaps look-alikes to.</source>
        <translation>Halvoro가 비슷하게 들리는 말을 맞춰 주는 이름, 전문 용어, 브랜드입니다.</translation>
    </message>
    <message>
        <source>Search terms…</source>
        <translation>용어 검색…</translation>
    </message>
    <message>
        <source>Your terms</source>
        <translation>내 용어</translation>
    </message>
    <message>
        <source>Edit this term</source>
        <translation>이 용어 편집</translation>
    </message>
    <message>
        <source>Delete this term</source>
        <translation>이 용어 삭제</translation>
    </message>
    <message>
        <source>Suggested from your edits</source>
        <translation>편집 내용에서 추천</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>무시</translation>
    </message>
    <message>
        <source>Sounds like</source>
        <translation>발음</translation>
    </message>
    <message>
        <source>Spelling</source>
        <translation>철자</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>No terms yet. Add names, jargon, or brand names below.</source>
        <translation>아직 용어가 없습니다. 아래에서 이름, 전문 용어, 브랜드 이름을 추가하세요.</translation>
    </message>
    <message>
        <source>No terms match “%1”.</source>
        <translation>“%1”에 해당하는 용어가 없습니다.</translation>
    </message>
    <message>
        <source>No suggestions yet. Words you correct repeatedly after dictating will show up here.</source>
        <translation>아직 추천 항목이 없습니다. 받아쓰기 후 반복해서 고친 단어가 여기에 표시됩니다.</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>%1 편집</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 삭제</translation>
    </message>
    <message>
        <source>Add %1 to dictionary</source>
        <translation>사전에 %1 추가</translation>
    </message>
    <message>
        <source>Dismiss suggestion %1</source>
        <translation>추천 항목 %1 무시</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text)</source>
        <translation>텍스트 파일 (*.txt *.text)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>모든 파일 (*)</translation>
    </message>
    <message>
        <source>Couldn&apos;t read that file.</source>
        <translation>파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>Plain text (*.txt)</source>
        <translation>일반 텍스트 (*.txt)</translation>
    </message>
    <message>
        <source>Couldn&apos;t write the export file.</source>
        <translation>내보내기 파일을 쓸 수 없습니다.</translation>
    </message>
    <message numerus="yes">
        <source>%n terms — snapped to these exact spellings.</source>
        <translation>
            <numerusform>용어 %n개 — 이 철자 그대로 맞춰집니다.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>halvoro::FeedbackComposerView</name>
    <message>
        <source>Send Feedback</source>
        <translation>피드백 보내기</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>유형</translation>
    </message>
    <message>
        <source>Bug</source>
        <translation>버그</translation>
    </message>
    <message>
        <source>Idea</source>
        <translation>아이디어</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>메시지</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>보내기</translation>
    </message>
    <message>
        <source>Sending as %1</source>
        <translation>보내는 계정: %1</translation>
    </message>
    <message>
        <source>Sign in to send feedback.</source>
        <translation>피드백을 보내려면 로그인하세요.</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>보내는 중…</translation>
    </message>
</context>
<context>
    <name>halvoro::FeedbackWindowController</name>
    <message>
        <source>Send Feedback</source>
        <translation>피드백 보내기</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryModel</name>
    <message>
        <source>Couldn&apos;t load your history.</source>
        <translation>기록을 불러올 수 없습니다.</translation>
    </message>
    <message>
        <source>Local storage is unavailable.</source>
        <translation>로컬 저장소를 사용할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryPaneView</name>
    <message>
        <source>Text not stored</source>
        <translation>텍스트 저장 안 됨</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>내보내기…</translation>
    </message>
    <message>
        <source>History</source>
        <translation>기록</translation>
    </message>
    <message>
        <source>Search your dictations…</source>
        <translation>받아쓰기 검색…</translation>
    </message>
    <message>
        <source>Time filter</source>
        <translation>기간 필터</translation>
    </message>
    <message>
        <source>Dictations</source>
        <translation>받아쓰기 목록</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Copy this dictation</source>
        <translation>이 받아쓰기 복사</translation>
    </message>
    <message>
        <source>No dictations match.</source>
        <translation>일치하는 받아쓰기가 없습니다.</translation>
    </message>
    <message>
        <source>Search matches your stored transcript text only.</source>
        <translation>저장된 텍스트 기록에서만 검색합니다.</translation>
    </message>
    <message>
        <source>All apps</source>
        <translation>모든 앱</translation>
    </message>
    <message>
        <source>All languages</source>
        <translation>모든 언어</translation>
    </message>
    <message>
        <source>App filter</source>
        <translation>앱 필터</translation>
    </message>
    <message>
        <source>Language filter</source>
        <translation>언어 필터</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>이번 주</translation>
    </message>
    <message numerus="yes">
        <source>%n dictations</source>
        <translation>
            <numerusform>받아쓰기 %n회</numerusform>
        </translation>
    </message>
    <message>
        <source>%1% landed</source>
        <translation>%1% 입력됨</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>단어 %n개</numerusform>
        </translation>
    </message>
    <message>
        <source>transcript history on</source>
        <translation>텍스트 기록 켜짐</translation>
    </message>
    <message>
        <source>transcript history off</source>
        <translation>텍스트 기록 꺼짐</translation>
    </message>
    <message>
        <source>Tab-separated text (*.tsv)</source>
        <translation>탭으로 구분된 텍스트 (*.tsv)</translation>
    </message>
    <message>
        <source>Plain text (*.txt)</source>
        <translation>일반 텍스트 (*.txt)</translation>
    </message>
    <message>
        <source>Couldn&apos;t write the export file.</source>
        <translation>내보내기 파일을 쓸 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryRowDelegate</name>
    <message>
        <source>Text not stored — transcript history was off for this session</source>
        <translation>텍스트 저장 안 됨 — 이 세션에서는 텍스트 기록이 꺼져 있었습니다</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>단어 %n개</numerusform>
        </translation>
    </message>
    <message>
        <source>✓ landed</source>
        <translation>✓ 입력됨</translation>
    </message>
    <message>
        <source>⚠ not landed</source>
        <translation>⚠ 입력 안 됨</translation>
    </message>
    <message>
        <source>Dictation text</source>
        <translation>받아쓰기 텍스트</translation>
    </message>
    <message>
        <source>Dictation details</source>
        <translation>받아쓰기 세부 정보</translation>
    </message>
</context>
<context>
    <name>halvoro::HomePaneView</name>
    <message>
        <source>Not enough data yet.</source>
        <translation>아직 데이터가 충분하지 않습니다.</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>다시 오신 것을 환영합니다</translation>
    </message>
    <message>
        <source>Speak naturally, write perfectly.</source>
        <translation>자연스럽게 말하고, 완벽하게 쓰세요.</translation>
    </message>
    <message>
        <source>Usage data is unavailable</source>
        <translation>사용 데이터를 표시할 수 없습니다</translation>
    </message>
    <message>
        <source>Local storage couldn&apos;t be opened, so dashboard stats can&apos;t be shown.</source>
        <translation>로컬 저장소를 열 수 없어 대시보드 통계를 표시할 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 this week · this device</source>
        <translation>이번 주 %1 · 이 기기</translation>
    </message>
    <message>
        <source>vs typing at %1 WPM</source>
        <translation>타이핑 %1 WPM 대비</translation>
    </message>
    <message>
        <source>Injection reliability</source>
        <translation>입력 성공률</translation>
    </message>
    <message>
        <source>sent successfully</source>
        <translation>전송 성공</translation>
    </message>
    <message>
        <source>Where you dictate</source>
        <translation>받아쓰기 사용 위치</translation>
    </message>
    <message>
        <source>Language mix</source>
        <translation>언어 비율</translation>
    </message>
</context>
<context>
    <name>halvoro::HotkeyTestContent</name>
    <message>
        <source>Test your %1 key</source>
        <translation>%1 키 테스트</translation>
    </message>
    <message>
        <source>Give it a quick press to confirm it works — this is just a test, nothing is recorded.</source>
        <translation>잘 작동하는지 한 번 눌러 확인하세요. 테스트일 뿐이며 아무것도 녹음되지 않습니다.</translation>
    </message>
    <message>
        <source>This action doesn’t have a shortcut yet. Set one up to try it here.</source>
        <translation>이 동작에는 아직 단축키가 없습니다. 단축키를 설정하면 여기에서 사용해 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>단축키 설정</translation>
    </message>
    <message>
        <source>Your shortcut works!</source>
        <translation>단축키가 작동합니다!</translation>
    </message>
    <message>
        <source>Press it now — waiting…</source>
        <translation>지금 누르세요 — 기다리는 중…</translation>
    </message>
    <message>
        <source>Change these anytime in Settings → Shortcuts.</source>
        <translation>언제든지 설정 → 단축키에서 변경할 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>halvoro::IndicatorButton</name>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>완료</translation>
    </message>
</context>
<context>
    <name>halvoro::LanguageHintRow</name>
    <message>
        <source> language hint</source>
        <translation> 언어 힌트</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>선택됨</translation>
    </message>
</context>
<context>
    <name>halvoro::MainWindowController</name>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
</context>
<context>
    <name>halvoro::MainWindowView</name>
    <message>
        <source>Account</source>
        <translation>계정</translation>
    </message>
</context>
<context>
    <name>halvoro::MicTestContent</name>
    <message>
        <source>Test your microphone</source>
        <translation>마이크 테스트</translation>
    </message>
    <message>
        <source>Say a few words. Do you see the bars move?</source>
        <translation>몇 마디 말해 보세요. 막대가 움직이나요?</translation>
    </message>
    <message>
        <source>No, change microphone</source>
        <translation>아니요, 마이크 변경</translation>
    </message>
    <message>
        <source>Pick your input device in your desktop’s sound settings, then come back.</source>
        <translation>데스크톱 사운드 설정에서 입력 장치를 선택한 다음 다시 돌아오세요.</translation>
    </message>
</context>
<context>
    <name>halvoro::MiniToggle</name>
    <message>
        <source>On</source>
        <translation>켬</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>끔</translation>
    </message>
</context>
<context>
    <name>halvoro::ModesShortcutsPanel</name>
    <message>
        <source>Modes &amp; shortcuts</source>
        <translation>모드 및 단축키</translation>
    </message>
</context>
<context>
    <name>halvoro::PanePlaceholder</name>
    <message>
        <source>Coming in a later phase.</source>
        <translation>이후 단계에서 제공될 예정입니다.</translation>
    </message>
</context>
<context>
    <name>halvoro::PermissionRow</name>
    <message>
        <source>Granted</source>
        <translation>허용됨</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>설정 열기</translation>
    </message>
</context>
<context>
    <name>halvoro::PermissionsContent</name>
    <message>
        <source>Grant three permissions</source>
        <translation>세 가지 권한 허용</translation>
    </message>
    <message>
        <source>Halvoro needs these to hear you, detect your hotkey, and insert text. Grant them once.</source>
        <translation>Halvoro가 음성을 듣고, 단축키를 감지하고, 텍스트를 입력하려면 이 권한이 필요합니다. 한 번만 허용하면 됩니다.</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>To hear you while you hold the hotkey. Audio is never recorded to disk.</source>
        <translation>단축키를 누르고 있는 동안 음성을 듣기 위해 필요합니다. 오디오는 디스크에 저장되지 않습니다.</translation>
    </message>
    <message>
        <source>Keyboard access</source>
        <translation>키보드 접근</translation>
    </message>
    <message>
        <source>To detect the dictation hotkey globally. We only watch for that one key.</source>
        <translation>받아쓰기 단축키를 시스템 전체에서 감지하기 위해 필요합니다. 해당 키 하나만 감지합니다.</translation>
    </message>
    <message>
        <source>Needs an X11 session</source>
        <translation>X11 세션 필요</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>접근성</translation>
    </message>
    <message>
        <source>To insert the cleaned text at your cursor. No screen or keystroke logging.</source>
        <translation>정리된 텍스트를 커서 위치에 입력하기 위해 필요합니다. 화면이나 키 입력은 기록하지 않습니다.</translation>
    </message>
    <message>
        <source>Accessibility couldn’t be turned on for this session. Turn it on in your desktop’s accessibility settings.</source>
        <translation>이 세션에서 접근성을 켤 수 없습니다. 데스크톱 접근성 설정에서 켜세요.</translation>
    </message>
    <message>
        <source>Keyboard access is granted. Relaunch to finish enabling the hotkey.</source>
        <translation>키보드 접근이 허용되었습니다. 단축키 설정을 마치려면 다시 실행하세요.</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>Your privacy</source>
        <translation>개인정보 보호</translation>
    </message>
    <message>
        <source>No audio kept</source>
        <translation>오디오 저장 안 함</translation>
    </message>
    <message>
        <source>Your voice is processed and discarded — never stored.</source>
        <translation>음성은 처리 후 폐기되며 저장되지 않습니다.</translation>
    </message>
    <message>
        <source>Never trained on</source>
        <translation>학습에 사용 안 함</translation>
    </message>
    <message>
        <source>Your dictation is never used to train models.</source>
        <translation>받아쓰기 내용은 모델 학습에 절대 사용되지 않습니다.</translation>
    </message>
    <message>
        <source>On-device history</source>
        <translation>기기 내 기록</translation>
    </message>
    <message>
        <source>Your history stays on this computer. Only you can see it.</source>
        <translation>기록은 이 컴퓨터에만 저장되며 본인만 볼 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>halvoro::PersonalizationContent</name>
    <message>
        <source>Personalization</source>
        <translation>개인화</translation>
    </message>
    <message>
        <source>%1 %2 of 100</source>
        <translation>%1 100점 중 %2점</translation>
    </message>
    <message>
        <source>How tailored Halvoro is to you</source>
        <translation>Halvoro가 나에게 맞춰진 정도</translation>
    </message>
</context>
<context>
    <name>halvoro::PolishExplainerContent</name>
    <message>
        <source>Polish: speak rough, get polished writing</source>
        <translation>다듬기: 대충 말해도 잘 다듬어진 글로</translation>
    </message>
    <message>
        <source>An optional, off-by-default mode that rewrites what you say into clear, well-phrased prose — clearer words, fixed grammar, smoother sentences. Unlike plain Dictate (which stays faithful, word-for-word), Polish improves *how* it reads while keeping exactly *what* you meant.</source>
        <translation>선택 사항이며 기본적으로 꺼져 있는 모드로, 말한 내용을 명확하고 잘 다듬어진 글로 다시 씁니다. 더 명확한 단어, 올바른 문법, 매끄러운 문장으로 바꿔 줍니다. 말한 그대로 충실하게 옮기는 일반 받아쓰기와 달리, 다듬기는 의도한 *내용*은 그대로 두고 *읽히는 방식*을 개선합니다.</translation>
    </message>
    <message>
        <source>Make it yours</source>
        <translation>나에게 맞추기</translation>
    </message>
    <message>
        <source>Style Notes</source>
        <translation>스타일 메모</translation>
    </message>
    <message>
        <source>The real lever. Free-text preferences — sentence length, voice, preferred spellings — that Polish can act on (it may change wording). Sent only with Polish and assistant edits, never with plain dictation.</source>
        <translation>가장 중요한 설정입니다. 문장 길이, 어투, 선호하는 철자 등을 자유롭게 적어 두면 다듬기에서 반영합니다(표현이 바뀔 수 있음). 다듬기와 어시스턴트 편집에만 전송되며 일반 받아쓰기에는 전송되지 않습니다.</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>어조</translation>
    </message>
    <message>
        <source>A lighter touch: formal / neutral / casual adjusts only contractions and punctuation, not word choice. (Plain dictation uses it too.)</source>
        <translation>더 가벼운 조정입니다. 격식체 / 중립 / 편한 말투는 축약형과 문장 부호만 조정하며 단어 선택은 바꾸지 않습니다. (일반 받아쓰기에도 적용됩니다.)</translation>
    </message>
    <message>
        <source>Turn it on when you want it</source>
        <translation>필요할 때 켜세요</translation>
    </message>
    <message>
        <source>Enable “Polished phrasing” and write your Style Notes in Writing &amp; Style. If you’ll use it often, add a dedicated Polish shortcut in Settings → Shortcuts.</source>
        <translation>글쓰기 및 스타일에서 “다듬은 문장”을 켜고 스타일 메모를 작성하세요. 자주 사용한다면 설정 → 단축키에서 다듬기 전용 단축키를 추가하세요.</translation>
    </message>
    <message>
        <source>Open Writing &amp; Style</source>
        <translation>글쓰기 및 스타일 열기</translation>
    </message>
</context>
<context>
    <name>halvoro::PracticeContent</name>
    <message>
        <source>Try dictating</source>
        <translation>받아쓰기 해 보기</translation>
    </message>
    <message>
        <source>Try translating</source>
        <translation>번역해 보기</translation>
    </message>
    <message>
        <source>Try asking</source>
        <translation>질문해 보기</translation>
    </message>
    <message>
        <source>Try polishing</source>
        <translation>다듬어 보기</translation>
    </message>
    <message>
        <source>Speak naturally — Halvoro removes filler, applies your corrections, and keeps every language exactly as you said it.</source>
        <translation>자연스럽게 말하세요. Halvoro가 군더더기 말을 없애고, 교정 내용을 적용하며, 모든 언어를 말한 그대로 유지합니다.</translation>
    </message>
    <message>
        <source>Speak in any language; Halvoro inserts a clean translation in the target language you choose below.</source>
        <translation>어떤 언어로든 말하세요. Halvoro가 아래에서 선택한 대상 언어로 깔끔하게 번역해 입력합니다.</translation>
    </message>
    <message>
        <source>Press your shortcut anywhere, anytime — no cursor needed — and get a quick answer.</source>
        <translation>언제 어디서든 단축키를 누르면 커서 없이도 빠르게 답변을 받을 수 있습니다.</translation>
    </message>
    <message>
        <source>Say a rough, casual line and compare the preview — Halvoro rewrites it into clear, well-phrased prose that still means exactly what you said.</source>
        <translation>편하게 대충 한 문장을 말하고 미리보기와 비교해 보세요. Halvoro가 의미는 그대로 살려 명확하고 잘 다듬어진 글로 다시 씁니다.</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>선택…</translation>
    </message>
    <message>
        <source>Translate into</source>
        <translation>번역할 언어</translation>
    </message>
    <message>
        <source>Read in</source>
        <translation>읽을 언어</translation>
    </message>
    <message>
        <source>This action doesn’t have a shortcut yet. Set one up to try it here.</source>
        <translation>이 동작에는 아직 단축키가 없습니다. 단축키를 설정하면 여기에서 사용해 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>단축키 설정</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>실시간으로 해 보려면 기본 창에서 로그인하세요.</translation>
    </message>
    <message>
        <source>Choose a language above, then press your shortcut to try it.</source>
        <translation>위에서 언어를 선택한 다음 단축키를 눌러 해 보세요.</translation>
    </message>
    <message>
        <source>Press your shortcut and say this in any language:</source>
        <translation>단축키를 누르고 아무 언어로나 다음을 말해 보세요:</translation>
    </message>
    <message>
        <source>Press your shortcut and read this aloud:</source>
        <translation>단축키를 누르고 다음을 소리 내어 읽어 보세요:</translation>
    </message>
    <message>
        <source>Change shortcut</source>
        <translation>단축키 변경</translation>
    </message>
    <message>
        <source>Ask anything</source>
        <translation>무엇이든 물어보세요</translation>
    </message>
</context>
<context>
    <name>halvoro::PracticePreviewPanel</name>
    <message>
        <source>Preview</source>
        <translation>미리보기</translation>
    </message>
    <message>
        <source>Your result will appear here.</source>
        <translation>결과가 여기에 표시됩니다.</translation>
    </message>
    <message>
        <source>Cleaning that up…</source>
        <translation>정리하는 중…</translation>
    </message>
    <message>
        <source>You said</source>
        <translation>말한 내용</translation>
    </message>
    <message>
        <source>Halvoro wrote</source>
        <translation>Halvoro가 쓴 내용</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>답변</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>듣는 중…</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>처리 중…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
</context>
<context>
    <name>halvoro::PrivacySettingsView</name>
    <message>
        <source>On-device history</source>
        <translation>기기 내 기록</translation>
    </message>
    <message>
        <source>Keep transcript history</source>
        <translation>텍스트 기록 보관</translation>
    </message>
    <message>
        <source>local only — powers History &amp; suggestions</source>
        <translation>로컬에만 저장 — 기록 및 추천 기능에 사용</translation>
    </message>
    <message>
        <source>Off by default (ADR-004). When off, the local log keeps only metadata (app, language, success) and correction capture stores nothing. Audio is never stored. Nothing is uploaded.</source>
        <translation>기본적으로 꺼져 있습니다(ADR-004). 꺼져 있으면 로컬 로그에는 메타데이터(앱, 언어, 성공 여부)만 남고 교정 내용은 수집되지 않습니다. 오디오는 저장되지 않으며, 아무것도 업로드되지 않습니다.</translation>
    </message>
    <message>
        <source>Clear on-device data</source>
        <translation>기기 데이터 지우기</translation>
    </message>
    <message>
        <source>Removes the local dictation log and captured corrections now. Your personal dictionary is kept; history older than 90 days clears automatically.</source>
        <translation>로컬 받아쓰기 로그와 수집된 교정 내용을 지금 삭제합니다. 개인 사전은 유지되며, 90일이 지난 기록은 자동으로 삭제됩니다.</translation>
    </message>
    <message>
        <source>Clear history &amp; data…</source>
        <translation>기록 및 데이터 지우기…</translation>
    </message>
    <message>
        <source>Privacy &amp; Data</source>
        <translation>개인정보 및 데이터</translation>
    </message>
    <message>
        <source>You&apos;re in control; we keep as little as possible.</source>
        <translation>모든 것을 직접 관리할 수 있으며, 데이터는 최소한으로만 보관합니다.</translation>
    </message>
    <message>
        <source>Clear on-device dictation history and corrections?</source>
        <translation>기기의 받아쓰기 기록과 교정 내용을 지울까요?</translation>
    </message>
    <message>
        <source>This can&apos;t be undone. Your personal dictionary is not affected.</source>
        <translation>이 작업은 되돌릴 수 없습니다. 개인 사전에는 영향이 없습니다.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
</context>
<context>
    <name>halvoro::SelectionDemoContent</name>
    <message>
        <source>Ask about what you select</source>
        <translation>선택한 내용에 대해 질문하기</translation>
    </message>
    <message>
        <source>Rewrite what you select</source>
        <translation>선택한 내용 다시 쓰기</translation>
    </message>
    <message>
        <source>Hit a word you don&apos;t know? Select it, press your Ask shortcut, and ask about it — Halvoro explains it without touching your text. Try the highlighted term:</source>
        <translation>모르는 단어가 있나요? 단어를 선택하고 질문하기 단축키를 눌러 물어보세요. Halvoro가 텍스트는 건드리지 않고 설명해 줍니다. 강조 표시된 용어로 해 보세요:</translation>
    </message>
    <message>
        <source>Select text anywhere, press your Ask shortcut, and say how to change it — Halvoro replaces it with the rewrite. Try it on this draft:</source>
        <translation>아무 곳에서나 텍스트를 선택하고 질문하기 단축키를 누른 다음 어떻게 바꿀지 말하세요. Halvoro가 다시 쓴 내용으로 바꿉니다. 이 초안으로 해 보세요:</translation>
    </message>
    <message>
        <source>Ask in</source>
        <translation>질문 언어</translation>
    </message>
    <message>
        <source>This needs your Ask shortcut. Set one up to try it here.</source>
        <translation>질문하기 단축키가 필요합니다. 단축키를 설정하면 여기에서 사용해 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>단축키 설정</translation>
    </message>
    <message>
        <source>Select “%1” above, press your shortcut, and ask:</source>
        <translation>위에서 “%1”을(를) 선택하고 단축키를 누른 다음 물어보세요:</translation>
    </message>
    <message>
        <source>Select the draft above, press your shortcut, and say:</source>
        <translation>위의 초안을 선택하고 단축키를 누른 다음 말하세요:</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>실시간으로 해 보려면 기본 창에서 로그인하세요.</translation>
    </message>
</context>
<context>
    <name>halvoro::SettingsModel</name>
    <message>
        <source>Local storage is unavailable.</source>
        <translation>로컬 저장소를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Keep at least one language selected.</source>
        <translation>언어를 하나 이상 선택해야 합니다.</translation>
    </message>
    <message>
        <source>Enter a language code (e.g. tl).</source>
        <translation>언어 코드를 입력하세요(예: tl).</translation>
    </message>
    <message>
        <source>“%1” isn’t a valid language code (try en, zh, or pt-BR).</source>
        <translation>“%1”은(는) 올바른 언어 코드가 아닙니다(예: en, zh, pt-BR).</translation>
    </message>
    <message>
        <source>Already in the list.</source>
        <translation>이미 목록에 있습니다.</translation>
    </message>
    <message>
        <source>Style notes are %1 characters — the limit is %2. Trim them and press Apply again; nothing was saved.</source>
        <translation>스타일 메모가 %1자로, 제한인 %2자를 초과합니다. 내용을 줄인 다음 적용을 다시 누르세요. 아무것도 저장되지 않았습니다.</translation>
    </message>
    <message>
        <source>Enter the app&apos;s ID (e.g. org.gnome.Evolution).</source>
        <translation>앱 ID를 입력하세요(예: org.gnome.Evolution).</translation>
    </message>
    <message>
        <source>An app ID can&apos;t contain spaces.</source>
        <translation>앱 ID에는 공백을 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Choose formal, neutral, or casual for the app override.</source>
        <translation>앱별 어조로 격식체, 중립, 편한 말투 중 하나를 선택하세요.</translation>
    </message>
    <message>
        <source>No sound settings program was found. Choose an input device in your desktop&apos;s sound settings.</source>
        <translation>사운드 설정 프로그램을 찾을 수 없습니다. 데스크톱 사운드 설정에서 입력 장치를 선택하세요.</translation>
    </message>
    <message>
        <source>Accessibility couldn&apos;t be turned on. Turn on assistive technologies in your desktop&apos;s accessibility settings, then press Re-check.</source>
        <translation>접근성을 켤 수 없습니다. 데스크톱 접근성 설정에서 보조 기술을 켠 다음 다시 확인을 누르세요.</translation>
    </message>
    <message>
        <source>Listening to keys needs an X11 session. Sign in to an X11 session to use the shortcuts.</source>
        <translation>키 입력을 감지하려면 X11 세션이 필요합니다. 단축키를 사용하려면 X11 세션으로 로그인하세요.</translation>
    </message>
    <message>
        <source>Cleared on-device dictation history and corrections.</source>
        <translation>기기의 받아쓰기 기록과 교정 내용을 지웠습니다.</translation>
    </message>
    <message>
        <source>Couldn&apos;t clear stored data.</source>
        <translation>저장된 데이터를 지울 수 없습니다.</translation>
    </message>
    <message>
        <source>Enter the word or phrase as it&apos;s heard.</source>
        <translation>들리는 대로 단어나 구문을 입력하세요.</translation>
    </message>
    <message>
        <source>Enter the correct spelling to use.</source>
        <translation>사용할 올바른 철자를 입력하세요.</translation>
    </message>
    <message>
        <source>Couldn&apos;t load the dictionary.</source>
        <translation>사전을 불러올 수 없습니다.</translation>
    </message>
    <message>
        <source>“%1” is already in your dictionary.</source>
        <translation>“%1”은(는) 이미 사전에 있습니다.</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the term.</source>
        <translation>용어를 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>Another term already uses that wording.</source>
        <translation>같은 표현을 사용하는 용어가 이미 있습니다.</translation>
    </message>
    <message>
        <source>That term no longer exists.</source>
        <translation>해당 용어가 더 이상 존재하지 않습니다.</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the changes.</source>
        <translation>변경 사항을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete the term.</source>
        <translation>용어를 삭제할 수 없습니다.</translation>
    </message>
    <message>
        <source>Couldn&apos;t load suggestions.</source>
        <translation>추천 항목을 불러올 수 없습니다.</translation>
    </message>
    <message>
        <source>skipped %1 duplicate</source>
        <translation>중복 %1개 건너뜀</translation>
    </message>
    <message>
        <source>skipped %1 duplicates</source>
        <translation>중복 %1개 건너뜀</translation>
    </message>
    <message>
        <source>Imported %1 term</source>
        <translation>용어 %1개 가져옴</translation>
    </message>
    <message>
        <source>Imported %1 terms</source>
        <translation>용어 %1개 가져옴</translation>
    </message>
    <message>
        <source>%1, %2.</source>
        <translation>%1, %2.</translation>
    </message>
    <message>
        <source>Imported %1, %2; %3 couldn&apos;t be saved (storage error).</source>
        <translation>%1개 가져옴, %2; %3개 저장 실패(저장소 오류).</translation>
    </message>
</context>
<context>
    <name>halvoro::ShortcutsPaneView</name>
    <message>
        <source>Clean dictation at your cursor</source>
        <translation>커서 위치에 깔끔하게 받아쓰기</translation>
    </message>
    <message>
        <source>Dictate and translate in one step</source>
        <translation>받아쓰기와 번역을 한 번에</translation>
    </message>
    <message>
        <source>Ask, or edit your selection</source>
        <translation>질문하거나 선택한 텍스트 편집</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>다듬은 문장</translation>
    </message>
    <message>
        <source>Activation</source>
        <translation>활성화 방식</translation>
    </message>
    <message>
        <source>Tap to start, tap to stop</source>
        <translation>한 번 눌러 시작, 다시 눌러 중지</translation>
    </message>
    <message>
        <source>Hold to talk</source>
        <translation>누른 채 말하기</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>키보드 단축키</translation>
    </message>
    <message>
        <source>Each action gets its own key. Duplicate keys are blocked.</source>
        <translation>동작마다 고유한 키를 지정합니다. 중복된 키는 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>No shortcuts yet — add one below.</source>
        <translation>아직 단축키가 없습니다. 아래에서 추가하세요.</translation>
    </message>
    <message>
        <source>Add a shortcut</source>
        <translation>단축키 추가</translation>
    </message>
    <message>
        <source>Add a second binding for an action to give it more than one key.</source>
        <translation>한 동작에 두 번째 키를 지정하면 여러 키로 실행할 수 있습니다.</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>단축키</translation>
    </message>
    <message>
        <source>Independent, rebindable hotkeys — tap to start, tap to stop.</source>
        <translation>개별적으로 다시 지정할 수 있는 단축키 — 한 번 눌러 시작, 다시 눌러 중지.</translation>
    </message>
    <message>
        <source>%1 key</source>
        <translation>%1 키</translation>
    </message>
    <message>
        <source>%1 on</source>
        <translation>%1 켜기</translation>
    </message>
    <message>
        <source>On</source>
        <translation>켬</translation>
    </message>
    <message>
        <source>%1 on Home</source>
        <translation>홈에 %1 표시</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>홈</translation>
    </message>
    <message>
        <source>Remove this shortcut</source>
        <translation>이 단축키 제거</translation>
    </message>
    <message>
        <source>Remove the %1 shortcut on %2</source>
        <translation>%2의 %1 단축키 제거</translation>
    </message>
    <message>
        <source>How a shortcut press behaves. Right Alt is recommended for tap-to-toggle.</source>
        <translation>단축키를 눌렀을 때의 동작입니다. 한 번 눌러 전환 방식에는 오른쪽 Alt 키를 권장합니다.</translation>
    </message>
    <message>
        <source>Add a shortcut for %1</source>
        <translation>%1 단축키 추가</translation>
    </message>
</context>
<context>
    <name>halvoro::ShowcaseContent</name>
    <message>
        <source>Filler words, gone</source>
        <translation>군더더기 말은 깔끔하게</translation>
    </message>
    <message>
        <source>Lists, formatted for you</source>
        <translation>목록도 자동으로 정리</translation>
    </message>
    <message>
        <source>Read it with the “um”s and “嗯”s — Halvoro drops the filler automatically.</source>
        <translation>“음”, “嗯” 같은 말을 넣어 읽어 보세요. Halvoro가 군더더기 말을 자동으로 없앱니다.</translation>
    </message>
    <message>
        <source>This needs your Dictate shortcut. Set one up to try it here.</source>
        <translation>받아쓰기 단축키가 필요합니다. 단축키를 설정하면 여기에서 사용해 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>단축키 설정</translation>
    </message>
    <message>
        <source>Press your shortcut and read this aloud:</source>
        <translation>단축키를 누르고 다음을 소리 내어 읽어 보세요:</translation>
    </message>
    <message>
        <source>Change shortcut</source>
        <translation>단축키 변경</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>실시간으로 해 보려면 기본 창에서 로그인하세요.</translation>
    </message>
    <message>
        <source>Say “first… second… third…” and watch Halvoro lay it out as a numbered list.</source>
        <translation>“첫째… 둘째… 셋째…”라고 말하면 Halvoro가 번호 매기기 목록으로 정리합니다.</translation>
    </message>
</context>
<context>
    <name>halvoro::SidebarView</name>
    <message>
        <source>Account</source>
        <translation>계정</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>로그인하지 않음</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>홈</translation>
    </message>
    <message>
        <source>History</source>
        <translation>기록</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>사전</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>단축키</translation>
    </message>
    <message>
        <source>Voice &amp; Language</source>
        <translation>음성 및 언어</translation>
    </message>
    <message>
        <source>Writing &amp; Style</source>
        <translation>글쓰기 및 스타일</translation>
    </message>
    <message>
        <source>Assistant</source>
        <translation>어시스턴트</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>모양</translation>
    </message>
    <message>
        <source>Privacy &amp; Data</source>
        <translation>개인정보 및 데이터</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Help &amp; About</source>
        <translation>도움말 및 정보</translation>
    </message>
</context>
<context>
    <name>halvoro::SignInView</name>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>Continue with Google</source>
        <translation>Google로 계속하기</translation>
    </message>
    <message>
        <source>or</source>
        <translation>또는</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>123456</source>
        <translation>123456</translation>
    </message>
    <message>
        <source>New password (8+ characters)</source>
        <translation>새 비밀번호(8자 이상)</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>코드 다시 보내기</translation>
    </message>
    <message>
        <source>Use a different email</source>
        <translation>다른 이메일 사용</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>계정 만들기</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>비밀번호를 잊으셨나요?</translation>
    </message>
    <message>
        <source>Already have an account? Sign in</source>
        <translation>이미 계정이 있으신가요? 로그인</translation>
    </message>
    <message>
        <source>Back to sign in</source>
        <translation>로그인으로 돌아가기</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>다시 오신 것을 환영합니다</translation>
    </message>
    <message>
        <source>Sign in to keep dictating.</source>
        <translation>계속 받아쓰기를 사용하려면 로그인하세요.</translation>
    </message>
    <message>
        <source>Create your account</source>
        <translation>계정 만들기</translation>
    </message>
    <message>
        <source>Your voice, perfectly written.</source>
        <translation>내 목소리를 완벽한 글로.</translation>
    </message>
    <message>
        <source>Check your email</source>
        <translation>이메일을 확인하세요</translation>
    </message>
    <message>
        <source>Enter the 6-digit code we sent you.</source>
        <translation>보내 드린 6자리 코드를 입력하세요.</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>인증</translation>
    </message>
    <message>
        <source>Reset your password</source>
        <translation>비밀번호 재설정</translation>
    </message>
    <message>
        <source>We&apos;ll email you a 6-digit reset code.</source>
        <translation>6자리 재설정 코드를 이메일로 보내 드립니다.</translation>
    </message>
    <message>
        <source>Send reset code</source>
        <translation>재설정 코드 보내기</translation>
    </message>
    <message>
        <source>Set a new password</source>
        <translation>새 비밀번호 설정</translation>
    </message>
    <message>
        <source>Enter the code we sent and a new password.</source>
        <translation>보내 드린 코드와 새 비밀번호를 입력하세요.</translation>
    </message>
    <message>
        <source>Set new password</source>
        <translation>비밀번호 설정</translation>
    </message>
    <message>
        <source>Password (8+ characters)</source>
        <translation>비밀번호(8자 이상)</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>이메일</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>코드</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>새 비밀번호</translation>
    </message>
</context>
<context>
    <name>halvoro::Spinner</name>
    <message>
        <source>In progress</source>
        <translation>진행 중</translation>
    </message>
</context>
<context>
    <name>halvoro::StatusMenu</name>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>Open Halvoro</source>
        <translation>Halvoro 열기</translation>
    </message>
    <message>
        <source>Sign In…</source>
        <translation>로그인…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>설정…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>업데이트 확인…</translation>
    </message>
    <message>
        <source>Welcome Guide…</source>
        <translation>시작 가이드…</translation>
    </message>
    <message>
        <source>Send Feedback…</source>
        <translation>피드백 보내기…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Sign Out (%1)</source>
        <translation>로그아웃(%1)</translation>
    </message>
</context>
<context>
    <name>halvoro::StatusPill</name>
    <message>
        <source>Ready</source>
        <translation>준비됨</translation>
    </message>
</context>
<context>
    <name>halvoro::StyleSettingsView</name>
    <message>
        <source>Remove tone override for %1</source>
        <translation>%1 앱별 어조 제거</translation>
    </message>
    <message>
        <source>Remove this override</source>
        <translation>이 앱별 설정 제거</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>끔</translation>
    </message>
    <message>
        <source>Writing &amp; Style</source>
        <translation>글쓰기 및 스타일</translation>
    </message>
    <message>
        <source>Optional generative touches — off by default; they never alter the faithful path.</source>
        <translation>선택적인 생성형 보정 기능입니다. 기본적으로 꺼져 있으며, 말한 그대로 옮기는 기본 방식에는 영향을 주지 않습니다.</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>다듬은 문장</translation>
    </message>
    <message>
        <source>non-faithful — rewrites for clarity</source>
        <translation>원문과 달라짐 — 명확하게 다시 씀</translation>
    </message>
    <message>
        <source>Rewrites your words for clarity — output is no longer word-for-word what you said. While translation is on, translation applies instead.</source>
        <translation>더 명확하게 다시 씁니다. 결과가 말한 그대로가 아니게 됩니다. 번역이 켜져 있으면 번역이 대신 적용됩니다.</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>어조</translation>
    </message>
    <message>
        <source>Contractions and punctuation only — never word choice.</source>
        <translation>축약형과 문장 부호만 조정하며 단어 선택은 바꾸지 않습니다.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>Global tone</source>
        <translation>전체 어조</translation>
    </message>
    <message>
        <source>Per-app tone</source>
        <translation>앱별 어조</translation>
    </message>
    <message>
        <source>No per-app overrides. Add one below — it wins over the global tone.</source>
        <translation>앱별 설정이 없습니다. 아래에서 추가하세요. 앱별 설정이 전체 어조보다 우선합니다.</translation>
    </message>
    <message>
        <source>App ID (e.g. org.mozilla.Thunderbird)</source>
        <translation>앱 ID(예: org.mozilla.Thunderbird)</translation>
    </message>
    <message>
        <source>App ID</source>
        <translation>앱 ID</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Style notes</source>
        <translation>스타일 메모</translation>
    </message>
    <message>
        <source>Sent only with polished phrasing and assistant edits — never with plain dictation.</source>
        <translation>다듬은 문장과 어시스턴트 편집에만 전송되며 일반 받아쓰기에는 전송되지 않습니다.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>Translation target</source>
        <translation>번역 대상 언어</translation>
    </message>
    <message>
        <source>Translate dictation into</source>
        <translation>받아쓰기를 번역할 언어</translation>
    </message>
    <message>
        <source>for the Translate shortcut</source>
        <translation>번역 단축키용</translation>
    </message>
    <message>
        <source>Off by default. When set, the Translate shortcut cleans and translates into this language via the assistant service — instead of the faithful word-for-word path.</source>
        <translation>기본적으로 꺼져 있습니다. 설정하면 번역 단축키가 말한 그대로 옮기는 대신 어시스턴트 서비스를 통해 내용을 정리하고 이 언어로 번역합니다.</translation>
    </message>
    <message>
        <source>Chinese output script</source>
        <translation>중국어 출력 문자</translation>
    </message>
    <message>
        <source>Output glyphs, not vocabulary (ADR-010).</source>
        <translation>어휘가 아닌 글자 모양만 바꿉니다(ADR-010).</translation>
    </message>
    <message>
        <source>Simplified 简体</source>
        <translation>간체 简体</translation>
    </message>
    <message>
        <source>Traditional 繁體</source>
        <translation>번체 繁體</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>문자</translation>
    </message>
    <message>
        <source>A glyph-only conversion after cleanup — your words and any non-Chinese text are unchanged.</source>
        <translation>정리 후 글자 모양만 변환합니다. 단어와 중국어가 아닌 텍스트는 바뀌지 않습니다.</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2자</translation>
    </message>
    <message>
        <source>Tone for a new app</source>
        <translation>새 앱의 어조</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionController</name>
    <message>
        <source>Add to dictionary?</source>
        <translation>사전에 추가할까요?</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionRowDelegate</name>
    <message>
        <source>Add</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>무시</translation>
    </message>
    <message>
        <source>heard as “%1” · corrected %2×</source>
        <translation>“%1”(으)로 인식됨 · %2회 수정</translation>
    </message>
    <message>
        <source>Suggested spelling</source>
        <translation>제안된 철자</translation>
    </message>
    <message>
        <source>Suggestion details</source>
        <translation>제안 세부 정보</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionView</name>
    <message>
        <source>Add to dictionary?</source>
        <translation>사전에 추가할까요?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>지금 안 함</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>추가</translation>
    </message>
</context>
<context>
    <name>halvoro::SummaryContent</name>
    <message>
        <source>Speak, don’t type</source>
        <translation>입력하지 말고 말하세요</translation>
    </message>
    <message>
        <source>You’re all set. Press a shortcut in any app and start talking.</source>
        <translation>모든 준비가 끝났습니다. 아무 앱에서나 단축키를 누르고 말해 보세요.</translation>
    </message>
    <message>
        <source>Change these anytime in Settings → Shortcuts.</source>
        <translation>언제든지 설정 → 단축키에서 변경할 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>halvoro::TermRowDelegate</name>
    <message>
        <source>sounds like “%1”</source>
        <translation>발음: “%1”</translation>
    </message>
    <message>
        <source>suggested</source>
        <translation>추천</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>수동</translation>
    </message>
    <message>
        <source>Term</source>
        <translation>용어</translation>
    </message>
    <message>
        <source>Sounds like</source>
        <translation>발음</translation>
    </message>
</context>
<context>
    <name>halvoro::VoiceLanguageSettingsView</name>
    <message>
        <source>Voice &amp; Language</source>
        <translation>음성 및 언어</translation>
    </message>
    <message>
        <source>The languages you dictate in, and the permissions Halvoro needs.</source>
        <translation>받아쓰기에 사용하는 언어와 Halvoro에 필요한 권한입니다.</translation>
    </message>
    <message>
        <source>Spoken languages</source>
        <translation>사용 언어</translation>
    </message>
    <message>
        <source>ASR hints — the languages you dictate in. Changes apply from the next dictation.</source>
        <translation>음성 인식 힌트 — 받아쓰기에 사용하는 언어입니다. 변경 사항은 다음 받아쓰기부터 적용됩니다.</translation>
    </message>
    <message>
        <source>Filter languages</source>
        <translation>언어 필터</translation>
    </message>
    <message>
        <source>No matches — use the Other field below for codes not listed.</source>
        <translation>일치하는 항목이 없습니다. 목록에 없는 코드는 아래 기타 입력란을 사용하세요.</translation>
    </message>
    <message>
        <source>Other — code (e.g. gd)</source>
        <translation>기타 — 코드(예: gd)</translation>
    </message>
    <message>
        <source>Other language code</source>
        <translation>기타 언어 코드</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>권한</translation>
    </message>
    <message>
        <source>Halvoro needs all three to dictate.</source>
        <translation>Halvoro로 받아쓰기를 하려면 세 가지 권한이 모두 필요합니다.</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>Open your desktop&apos;s sound settings</source>
        <translation>데스크톱 사운드 설정 열기</translation>
    </message>
    <message>
        <source>Keyboard access</source>
        <translation>키보드 접근</translation>
    </message>
    <message>
        <source>Needs an X11 session</source>
        <translation>X11 세션 필요</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>접근성</translation>
    </message>
    <message>
        <source>Re-check</source>
        <translation>다시 확인</translation>
    </message>
    <message>
        <source>Selected: </source>
        <translation>선택됨: </translation>
    </message>
    <message>
        <source>Selected languages: </source>
        <translation>선택한 언어: </translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughPermissionRow</name>
    <message>
        <source>Granted</source>
        <translation>허용됨</translation>
    </message>
    <message>
        <source>Grant</source>
        <translation>허용</translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughView</name>
    <message>
        <source>Skip</source>
        <translation>건너뛰기</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughWindow</name>
    <message>
        <source>Welcome to Halvoro</source>
        <translation>Halvoro에 오신 것을 환영합니다</translation>
    </message>
</context>
<context>
    <name>halvoro::WelcomeContent</name>
    <message>
        <source>Welcome to Halvoro</source>
        <translation>Halvoro에 오신 것을 환영합니다</translation>
    </message>
    <message>
        <source>Dictate</source>
        <translation>받아쓰기</translation>
    </message>
    <message>
        <source>Speak naturally — Halvoro cleans up the filler and punctuation.</source>
        <translation>자연스럽게 말하세요. Halvoro가 군더더기 말을 없애고 문장 부호를 정리합니다.</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>번역</translation>
    </message>
    <message>
        <source>Say it in one language, insert it in another.</source>
        <translation>한 언어로 말하고, 다른 언어로 입력하세요.</translation>
    </message>
    <message>
        <source>Ask &amp; Polish</source>
        <translation>질문하기 및 다듬기</translation>
    </message>
    <message>
        <source>Get quick answers or rewrite what you wrote, by voice.</source>
        <translation>음성으로 빠르게 답을 얻거나 쓴 글을 다시 쓰세요.</translation>
    </message>
</context>
</TS>
