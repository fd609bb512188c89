<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant">
<context>
    <name>ASR</name>
    <message>
        <source>Couldn&apos;t reach the dictation service.</source>
        <translation>無法連線至聽寫服務。</translation>
    </message>
    <message>
        <source>Dictation stream interrupted.</source>
        <translation>聽寫串流已中斷。</translation>
    </message>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>登入狀態已過期，請重新登入。</translation>
    </message>
</context>
<context>
    <name>ActionLooks</name>
    <message>
        <source>Clean dictation at your cursor</source>
        <translation>在游標處輸入整潔的聽寫文字</translation>
    </message>
    <message>
        <source>Dictate and translate in one step</source>
        <translation>一步完成聽寫與翻譯</translation>
    </message>
    <message>
        <source>Ask, or edit your selection</source>
        <translation>提問，或編輯所選內容</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>潤飾措辭</translation>
    </message>
</context>
<context>
    <name>AssistClient</name>
    <message>
        <source>The assistant produced an unreadable response. Please try again.</source>
        <translation>助理傳回的回應無法讀取，請再試一次。</translation>
    </message>
    <message>
        <source>The assistant took too long. Please try again.</source>
        <translation>助理回應逾時，請再試一次。</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the assistant service.</source>
        <translation>無法連線至助理服務。</translation>
    </message>
    <message>
        <source>The assistant had a problem. Please try again.</source>
        <translation>助理發生問題，請再試一次。</translation>
    </message>
    <message>
        <source>The assistant ended unexpectedly. Please try again.</source>
        <translation>助理意外中止，請再試一次。</translation>
    </message>
</context>
<context>
    <name>AudioCaptureEngine</name>
    <message>
        <source>Microphone access is off. Allow Halvoro to use the microphone in your desktop&apos;s sound or privacy settings.</source>
        <translation>麥克風存取權限已關閉。請在桌面的音效或隱私權設定中允許 Halvoro 使用麥克風。</translation>
    </message>
    <message>
        <source>Couldn&apos;t start the microphone.</source>
        <translation>無法啟動麥克風。</translation>
    </message>
    <message>
        <source>The microphone changed and capture couldn&apos;t resume. Try dictating again.</source>
        <translation>麥克風已變更，無法繼續錄音。請重新聽寫。</translation>
    </message>
</context>
<context>
    <name>AuthErrorMapper</name>
    <message>
        <source>Too many attempts. Please wait a moment and try again.</source>
        <translation>嘗試次數過多，請稍候再試。</translation>
    </message>
    <message>
        <source>Confirm your email — enter the 6-digit code we sent you.</source>
        <translation>請確認你的電子郵件地址：輸入我們寄給你的 6 位數驗證碼。</translation>
    </message>
    <message>
        <source>Incorrect email or password.</source>
        <translation>電子郵件地址或密碼不正確。</translation>
    </message>
    <message>
        <source>That code is incorrect or expired. Request a new one.</source>
        <translation>驗證碼錯誤或已過期，請重新取得。</translation>
    </message>
    <message>
        <source>Choose a stronger password — avoid short, common, or previously-leaked ones.</source>
        <translation>請選擇更安全的密碼，避免使用過短、常見或曾外洩的密碼。</translation>
    </message>
    <message>
        <source>An account with this email already exists. Sign in instead.</source>
        <translation>已有使用此電子郵件地址的帳號，請直接登入。</translation>
    </message>
    <message>
        <source>Your new password must be different from your old one.</source>
        <translation>新密碼不能與舊密碼相同。</translation>
    </message>
    <message>
        <source>Couldn&apos;t complete that. Please try again.</source>
        <translation>無法完成此操作，請再試一次。</translation>
    </message>
</context>
<context>
    <name>CappedAnswer</name>
    <message>
        <source>The result was too long, so nothing was inserted.</source>
        <translation>結果太長，因此未插入任何內容。</translation>
    </message>
</context>
<context>
    <name>CleanupClient</name>
    <message>
        <source>Cleanup took too long. Please try again.</source>
        <translation>文字整理逾時，請再試一次。</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the cleanup service.</source>
        <translation>無法連線至文字整理服務。</translation>
    </message>
    <message>
        <source>The cleanup service had a problem. Please try again.</source>
        <translation>文字整理服務發生問題，請再試一次。</translation>
    </message>
    <message>
        <source>Cleanup produced an unreadable response. Please try again.</source>
        <translation>文字整理傳回了無法讀取的回應，請再試一次。</translation>
    </message>
    <message>
        <source>Cleanup ended unexpectedly. Please try again.</source>
        <translation>文字整理意外中止，請再試一次。</translation>
    </message>
</context>
<context>
    <name>DictationSession</name>
    <message>
        <source>Cleanup is unavailable. Please relaunch.</source>
        <translation>整理功能無法使用。請重新啟動。</translation>
    </message>
    <message>
        <source>The assistant is unavailable. Please relaunch.</source>
        <translation>助理無法使用。請重新啟動。</translation>
    </message>
    <message>
        <source>Nothing to insert.</source>
        <translation>沒有可插入的內容。</translation>
    </message>
    <message>
        <source>The assistant had nothing to say.</source>
        <translation>助理沒有給出回答。</translation>
    </message>
    <message>
        <source>Keyboard access is required</source>
        <translation>需要鍵盤存取權限</translation>
    </message>
    <message>
        <source>Halvoro needs keyboard access to detect your shortcuts. They work in an X11 session.</source>
        <translation>Halvoro 需要鍵盤存取權限才能偵測你的快捷鍵。快捷鍵可在 X11 工作階段中使用。</translation>
    </message>
    <message>
        <source>Your shortcuts couldn&apos;t start. Please relaunch Halvoro.</source>
        <translation>無法啟動快捷鍵。請重新啟動 Halvoro。</translation>
    </message>
    <message>
        <source>Sign in to dictate</source>
        <translation>登入後即可聽寫</translation>
    </message>
    <message>
        <source>Shortcut ignored: answer the Halvoro window first.</source>
        <translation>已忽略快捷鍵：請先回應 Halvoro 視窗。</translation>
    </message>
    <message>
        <source>Recognition took too long. Please try again.</source>
        <translation>辨識耗時過長。請再試一次。</translation>
    </message>
    <message>
        <source>Microphone access is required</source>
        <translation>需要麥克風存取權限</translation>
    </message>
    <message>
        <source>Halvoro needs the microphone to capture your speech.</source>
        <translation>Halvoro 需要使用麥克風來擷取你的語音。</translation>
    </message>
    <message>
        <source>Permission lost. Open Halvoro&apos;s Settings to re-enable it.</source>
        <translation>權限已遺失。請開啟 Halvoro 的設定重新啟用。</translation>
    </message>
    <message>
        <source>Injection is unavailable. Please relaunch.</source>
        <translation>無法插入文字。請重新啟動。</translation>
    </message>
    <message>
        <source>Couldn&apos;t verify the text landed here.</source>
        <translation>無法確認文字已輸入到這裡。</translation>
    </message>
    <message>
        <source>Accessibility access is required</source>
        <translation>需要無障礙權限</translation>
    </message>
    <message>
        <source>Halvoro needs Accessibility to insert the cleaned text at your cursor.</source>
        <translation>Halvoro 需要無障礙權限，才能在游標處插入整理後的文字。</translation>
    </message>
    <message>
        <source>Set a translation language in Voice &amp; Language settings first.</source>
        <translation>請先在「語音與語言」設定中選擇翻譯語言。</translation>
    </message>
    <message>
        <source>Didn&apos;t catch a command — try again.</source>
        <translation>沒有聽清楚指令，請再試一次。</translation>
    </message>
</context>
<context>
    <name>DictionaryExporter</name>
    <message>
        <source>Couldn&apos;t read that file.</source>
        <translation>無法讀取該檔案。</translation>
    </message>
</context>
<context>
    <name>FeedbackClient</name>
    <message>
        <source>Couldn&apos;t reach the service.</source>
        <translation>無法連線至服務。</translation>
    </message>
    <message>
        <source>Couldn&apos;t send feedback.</source>
        <translation>無法傳送意見回饋。</translation>
    </message>
    <message>
        <source>Feedback is unavailable right now.</source>
        <translation>意見回饋功能暫時無法使用。</translation>
    </message>
</context>
<context>
    <name>Halvoro</name>
    <message>
        <source>Correction sync is off.</source>
        <translation>修正同步已關閉。</translation>
    </message>
    <message>
        <source>Any time</source>
        <translation>不限時間</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>過去 7 天</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>過去 30 天</translation>
    </message>
    <message>
        <source> is already used by another shortcut. </source>
        <translation> 已被其他快速鍵使用。 </translation>
    </message>
    <message>
        <source>Choose a different key.</source>
        <translation>請選擇其他按鍵。</translation>
    </message>
    <message>
        <source>Dictation</source>
        <translation>聽寫</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>翻譯</translation>
    </message>
    <message>
        <source>Translate → </source>
        <translation>翻譯 → </translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>提問</translation>
    </message>
    <message>
        <source>Polishing…</source>
        <translation>正在潤飾…</translation>
    </message>
    <message>
        <source>Dictate</source>
        <translation>聽寫</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>潤飾</translation>
    </message>
    <message>
        <source>Right Super</source>
        <translation>右 Super</translation>
    </message>
    <message>
        <source>Right Alt</source>
        <translation>右 Alt</translation>
    </message>
    <message>
        <source>Left Super</source>
        <translation>左 Super</translation>
    </message>
    <message>
        <source>Left Alt</source>
        <translation>左 Alt</translation>
    </message>
    <message>
        <source>Right Ctrl</source>
        <translation>右 Ctrl</translation>
    </message>
    <message>
        <source>Right Shift</source>
        <translation>右 Shift</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Hold to talk</source>
        <translation>按住說話</translation>
    </message>
    <message>
        <source>Tap to toggle</source>
        <translation>按一下切換</translation>
    </message>
    <message>
        <source>The Menu key opens the context menu in most apps. Holding it to talk will fight that menu.</source>
        <translation>Menu 鍵在大多數應用程式中會開啟內容選單。按住它說話會與該選單衝突。</translation>
    </message>
    <message>
        <source>On your keyboard layout Right Alt is AltGr, which types characters such as @ and €. Typing one never starts a dictation, but the shortcut answers a moment later than other keys.</source>
        <translation>在你的鍵盤配置中，右 Alt 是 AltGr，用於輸入 @ 和 € 等字元。輸入字元不會開始聽寫，但此快速鍵的反應會比其他按鍵稍慢。</translation>
    </message>
    <message>
        <source>While Super is held, any other key you press becomes a Super shortcut. Brushing a key mid-sentence could trigger one.</source>
        <translation>按住 Super 時，按下的任何其他按鍵都會變成 Super 快速鍵。說話時不小心碰到按鍵就可能觸發快速鍵。</translation>
    </message>
    <message>
        <source>While Ctrl is held, other keys become Ctrl shortcuts; some apps and the desktop also bind Ctrl combinations.</source>
        <translation>按住 Ctrl 時，其他按鍵會變成 Ctrl 快速鍵；部分應用程式和桌面也會使用 Ctrl 組合鍵。</translation>
    </message>
    <message>
        <source>Shift is pressed constantly while typing capitals — in tap-to-toggle it can start/stop recording during normal typing.</source>
        <translation>輸入大寫字母時會頻繁按下 Shift —— 在「按一下切換」模式下，正常打字時可能會開始或停止錄音。</translation>
    </message>
</context>
<context>
    <name>Injector</name>
    <message>
        <source>Turn on assistive technologies in your desktop&apos;s accessibility settings, then try again.</source>
        <translation>請在桌面的無障礙設定中開啟輔助技術，然後再試一次。</translation>
    </message>
    <message>
        <source>Cancelled before text could be inserted.</source>
        <translation>已在插入文字前取消。</translation>
    </message>
    <message>
        <source>Couldn&apos;t insert the text into the focused field.</source>
        <translation>無法將文字插入目前聚焦的輸入欄位。</translation>
    </message>
    <message>
        <source>Your earlier clipboard was pasted instead of the text.</source>
        <translation>貼上的是你先前的剪貼簿內容，而不是該文字。</translation>
    </message>
</context>
<context>
    <name>KeychainSessionStorage</name>
    <message>
        <source>Couldn&apos;t access your saved sign-in. Please sign in again.</source>
        <translation>無法存取已儲存的登入資訊，請重新登入。</translation>
    </message>
</context>
<context>
    <name>LocalStore</name>
    <message>
        <source>Couldn&apos;t open local storage. Some history and dictionary features may be unavailable.</source>
        <translation>無法開啟本機儲存空間。部分歷史記錄和字典功能可能無法使用。</translation>
    </message>
    <message>
        <source>Couldn&apos;t open local storage.</source>
        <translation>無法開啟本機儲存空間。</translation>
    </message>
</context>
<context>
    <name>OAuthCallback</name>
    <message>
        <source>Google sign-in didn&apos;t complete. Please try again.</source>
        <translation>Google 登入未完成，請再試一次。</translation>
    </message>
</context>
<context>
    <name>ProxyErrorCatalog</name>
    <message>
        <source>error.validation_error</source>
        <extracomment>That request couldn’t be processed. Please try again.</extracomment>
        <translation>無法處理該要求，請再試一次。</translation>
    </message>
    <message>
        <source>error.unauthorized</source>
        <extracomment>Your session expired — sign in again.</extracomment>
        <translation>登入狀態已過期，請重新登入。</translation>
    </message>
    <message>
        <source>error.concurrency_limit</source>
        <extracomment>Too many dictations at once. Finish one and try again.</extracomment>
        <translation>同時進行的聽寫過多。請先完成一個再試一次。</translation>
    </message>
    <message>
        <source>error.rate_limited</source>
        <extracomment>Too many requests. Wait a moment and try again.</extracomment>
        <translation>要求過多，請稍候再試。</translation>
    </message>
    <message>
        <source>error.not_configured</source>
        <extracomment>The service isn’t available right now. Please try again later.</extracomment>
        <translation>此服務目前無法使用，請稍後再試。</translation>
    </message>
    <message>
        <source>error.service_busy</source>
        <extracomment>Halvoro is busy right now. Please try again in a moment.</extracomment>
        <translation>Halvoro 目前忙碌中，請稍後再試。</translation>
    </message>
    <message>
        <source>error.audio_overflow</source>
        <extracomment>That was too much audio at once. Try a shorter dictation.</extracomment>
        <translation>一次傳送的音訊過多，請嘗試較短的聽寫。</translation>
    </message>
    <message>
        <source>error.upstream_timeout</source>
        <extracomment>That took too long. Please try again.</extracomment>
        <translation>耗時過長，請再試一次。</translation>
    </message>
    <message>
        <source>error.upstream_error</source>
        <extracomment>Something went wrong upstream. Please try again.</extracomment>
        <translation>伺服器端發生問題，請再試一次。</translation>
    </message>
</context>
<context>
    <name>QtAudioInput</name>
    <message>
        <source>The sound server did not open the input in time.</source>
        <translation>聲音伺服器未能及時開啟輸入裝置。</translation>
    </message>
    <message>
        <source>The input device could not be opened.</source>
        <translation>無法開啟輸入裝置。</translation>
    </message>
    <message>
        <source>The input device could not be read.</source>
        <translation>無法讀取輸入裝置。</translation>
    </message>
    <message>
        <source>The input device delivered no data.</source>
        <translation>輸入裝置未提供任何資料。</translation>
    </message>
    <message>
        <source>The input device is not usable.</source>
        <translation>輸入裝置無法使用。</translation>
    </message>
</context>
<context>
    <name>StartGiveUpNotice</name>
    <message>
        <source>Halvoro did not answer</source>
        <translation>Halvoro 沒有回應</translation>
    </message>
    <message>
        <source>Halvoro is already running, but it did not answer, so the link was not opened. Quit Halvoro, or end its process in a task manager, then try again.</source>
        <translation>Halvoro 已在執行，但沒有回應，因此連結未能開啟。請結束 Halvoro，或在工作管理員中結束其程序，然後再試一次。</translation>
    </message>
    <message>
        <source>Halvoro is already running, but it did not answer. Quit Halvoro, or end its process in a task manager, then start it again.</source>
        <translation>Halvoro 已在執行，但沒有回應。請結束 Halvoro，或在工作管理員中結束其程序，然後重新啟動。</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>SupabaseAuthAPI</name>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>登入狀態已過期，請重新登入。</translation>
    </message>
    <message>
        <source>Couldn&apos;t sign you in. Please try again.</source>
        <translation>無法登入，請再試一次。</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the sign-in service.</source>
        <translation>無法連線至登入服務。</translation>
    </message>
</context>
<context>
    <name>SupabaseTokenProvider</name>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>登入狀態已過期，請重新登入。</translation>
    </message>
    <message>
        <source>Sign in to dictate.</source>
        <translation>登入後即可使用聽寫。</translation>
    </message>
</context>
<context>
    <name>WalkthroughView</name>
    <message>
        <source>Get started</source>
        <translation>開始使用</translation>
    </message>
    <message>
        <source>Let’s go</source>
        <translation>開始吧</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>繼續</translation>
    </message>
</context>
<context>
    <name>WebAuthenticationRunner</name>
    <message>
        <source>Couldn&apos;t open Google sign-in.</source>
        <translation>無法開啟 Google 登入。</translation>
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
        <translation>版本</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>聯絡我們</translation>
    </message>
    <message>
        <source>Hold a key, speak, get polished text at your cursor.</source>
        <translation>按住按鍵說話，游標處就會出現潤飾好的文字。</translation>
    </message>
    <message>
        <source>Help &amp; About</source>
        <translation>說明與關於</translation>
    </message>
    <message>
        <source>Version and support.</source>
        <translation>版本與支援。</translation>
    </message>
</context>
<context>
    <name>halvoro::AccountPaneView</name>
    <message>
        <source>Account</source>
        <translation>帳號</translation>
    </message>
    <message>
        <source>Usage is counted locally on this computer at v1. Audio is processed and discarded — never stored.</source>
        <translation>在 v1 中，使用量僅在這台電腦上本機統計。音訊處理後隨即捨棄，絕不儲存。</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>登出</translation>
    </message>
    <message>
        <source>Who is signed in on this computer.</source>
        <translation>在這台電腦上登入的帳號。</translation>
    </message>
</context>
<context>
    <name>halvoro::ActivityContent</name>
    <message>
        <source>Words dictated</source>
        <translation>聽寫字數</translation>
    </message>
    <message>
        <source>Dictation time</source>
        <translation>聽寫時間</translation>
    </message>
    <message>
        <source>Speaking speed</source>
        <translation>語速</translation>
    </message>
    <message>
        <source>Time saved</source>
        <translation>節省的時間</translation>
    </message>
</context>
<context>
    <name>halvoro::AnswerPanelController</name>
    <message>
        <source>Halvoro Answer</source>
        <translation>Halvoro 回答</translation>
    </message>
</context>
<context>
    <name>halvoro::AnswerPanelView</name>
    <message>
        <source>Answer</source>
        <translation>回答</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>問題</translation>
    </message>
    <message>
        <source>Copy question</source>
        <translation>複製問題</translation>
    </message>
    <message>
        <source>Copy answer</source>
        <translation>複製回答</translation>
    </message>
    <message>
        <source>Thinking…</source>
        <translation>正在思考…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>The answer was too long: only its beginning is shown.</source>
        <translation>回答過長，僅顯示開頭部分。</translation>
    </message>
</context>
<context>
    <name>halvoro::AppDelegate</name>
    <message>
        <source>You&apos;re up to date.</source>
        <translation>已是最新版本。</translation>
    </message>
    <message>
        <source>Couldn&apos;t check for updates. Try again later.</source>
        <translation>無法檢查更新，請稍後再試。</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>Permission lost. Open Halvoro&apos;s Settings to re-enable it.</source>
        <translation>權限已遺失。請開啟 Halvoro 的設定重新啟用。</translation>
    </message>
    <message>
        <source>Turn On</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>開啟設定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Halvoro %1 is available.</source>
        <translation>Halvoro %1 現已推出。</translation>
    </message>
    <message>
        <source>You have version %1. The new version is at %2</source>
        <translation>你目前的版本是 %1。新版本下載網址：%2</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>開啟下載頁面</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>稍後</translation>
    </message>
    <message>
        <source>Couldn&apos;t restart Halvoro. Quit and open it again.</source>
        <translation>無法重新啟動 Halvoro。請結束後再重新開啟。</translation>
    </message>
    <message>
        <source>Sign out of Halvoro?</source>
        <translation>要登出 Halvoro 嗎？</translation>
    </message>
    <message>
        <source>Signing out deletes this computer&apos;s dictation history, saved corrections and dictionary. Your account stays as it is.</source>
        <translation>登出會刪除這台電腦上的聽寫歷史記錄、已儲存的修正和字典。你的帳號不受影響。</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>登出</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the update server. Try again later.</source>
        <translation>無法連線至更新伺服器。請稍後再試。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>halvoro::AppearanceSettingsView</name>
    <message>
        <source>Automatic</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外觀</translation>
    </message>
    <message>
        <source>Pick how Halvoro looks.</source>
        <translation>選擇 Halvoro 的外觀。</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>主題</translation>
    </message>
    <message>
        <source>Koi</source>
        <translation>Koi</translation>
    </message>
    <message>
        <source>Light · New</source>
        <translation>淺色 · 新版</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>經典</translation>
    </message>
    <message>
        <source>Warm · Original</source>
        <translation>暖色 · 原版</translation>
    </message>
    <message>
        <source>Restyles the whole window — sidebar, panes and cards. Koi matches the new look of the Halvoro website; Classic is the look Halvoro started with. Changes apply right away.</source>
        <translation>變更整個視窗的樣式，包括側邊欄、面板和卡片。Koi 與 Halvoro 網站的新外觀一致；經典是 Halvoro 最初的外觀。變更會立即生效。</translation>
    </message>
    <message>
        <source>Recording pill</source>
        <translation>錄音指示器</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>紫羅蘭</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>單色</translation>
    </message>
    <message>
        <source>Waveform style</source>
        <translation>波形樣式</translation>
    </message>
    <message>
        <source>Bottom center</source>
        <translation>底部置中</translation>
    </message>
    <message>
        <source>Near cursor</source>
        <translation>游標附近</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Show live transcript</source>
        <translation>顯示即時轉寫</translation>
    </message>
    <message>
        <source>expand the pill while speaking</source>
        <translation>說話時展開指示器</translation>
    </message>
    <message>
        <source>Never plays a sound. Changes apply from the next dictation.</source>
        <translation>絕不播放音效。變更將從下一次聽寫開始生效。</translation>
    </message>
    <message>
        <source>Answer panel</source>
        <translation>回答面板</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>淺色</translation>
    </message>
    <message>
        <source>Auto follows your desktop&apos;s light or dark style.</source>
        <translation>「自動」會跟隨桌面的淺色或深色樣式。</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>重設為預設值</translation>
    </message>
    <message>
        <source>Panel size</source>
        <translation>面板大小</translation>
    </message>
    <message>
        <source>Drag the answer panel&apos;s bottom-right corner to resize it; the text scales with it.</source>
        <translation>拖曳回答面板的右下角即可調整大小，文字會隨之縮放。</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>介面語言</translation>
    </message>
    <message>
        <source>Display language</source>
        <translation>顯示語言</translation>
    </message>
    <message>
        <source>the app&apos;s UI text</source>
        <translation>應用程式的介面文字</translation>
    </message>
    <message>
        <source>Halvoro follows your desktop&apos;s language by default. Changing this takes effect after you relaunch.</source>
        <translation>Halvoro 預設跟隨桌面的語言。變更後需重新啟動才會生效。</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <translation>重新啟動</translation>
    </message>
</context>
<context>
    <name>halvoro::AssistantSettingsView</name>
    <message>
        <source>Assistant</source>
        <translation>助理</translation>
    </message>
    <message>
        <source>Ask questions or edit your selected text on demand.</source>
        <translation>隨時提問，或編輯所選文字。</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>運作方式</translation>
    </message>
    <message>
        <source>Set the assistant shortcut in the Shortcuts pane.</source>
        <translation>請在「快速鍵」面板中設定助理快速鍵。</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>隱私權</translation>
    </message>
    <message>
        <source>Read only when you press the key · capped at 20,000 characters · never passively.</source>
        <translation>僅在你按下按鍵時讀取 · 上限 20,000 個字元 · 絕不在背景讀取。</translation>
    </message>
</context>
<context>
    <name>halvoro::AuthCoordinator</name>
    <message>
        <source>Enter your email and a password.</source>
        <translation>請輸入電子郵件地址和密碼。</translation>
    </message>
    <message>
        <source>Couldn&apos;t create your account. Please try again.</source>
        <translation>無法建立帳號，請再試一次。</translation>
    </message>
    <message>
        <source>Enter the code from your email.</source>
        <translation>請輸入電子郵件中的驗證碼。</translation>
    </message>
    <message>
        <source>That code didn&apos;t work. Please try again.</source>
        <translation>驗證碼無效，請再試一次。</translation>
    </message>
    <message>
        <source>Please wait %1s before requesting another code.</source>
        <translation>請等待 %1 秒後再要求新的驗證碼。</translation>
    </message>
    <message>
        <source>Couldn&apos;t resend the code. Please try again.</source>
        <translation>無法重新傳送驗證碼，請再試一次。</translation>
    </message>
    <message>
        <source>Enter your email and password.</source>
        <translation>請輸入電子郵件地址和密碼。</translation>
    </message>
    <message>
        <source>Couldn&apos;t sign you in. Please try again.</source>
        <translation>無法登入，請再試一次。</translation>
    </message>
    <message>
        <source>Enter your email address.</source>
        <translation>請輸入電子郵件地址。</translation>
    </message>
    <message>
        <source>Couldn&apos;t send a reset code. Please try again.</source>
        <translation>無法傳送重設驗證碼，請再試一次。</translation>
    </message>
    <message>
        <source>Enter the code and a new password.</source>
        <translation>請輸入驗證碼和新密碼。</translation>
    </message>
    <message>
        <source>That code is incorrect or expired. Request a new one.</source>
        <translation>驗證碼錯誤或已過期，請重新取得。</translation>
    </message>
    <message>
        <source>Couldn&apos;t set your new password. Request a new code and try again.</source>
        <translation>無法設定新密碼。請重新取得驗證碼後再試一次。</translation>
    </message>
    <message>
        <source>Google sign-in isn&apos;t available right now.</source>
        <translation>Google 登入暫時無法使用。</translation>
    </message>
    <message>
        <source>Google sign-in didn&apos;t complete. Please try again.</source>
        <translation>Google 登入未完成，請再試一次。</translation>
    </message>
</context>
<context>
    <name>halvoro::ChipRemoveButton</name>
    <message>
        <source>Remove %1</source>
        <translation>移除 %1</translation>
    </message>
</context>
<context>
    <name>halvoro::DictionaryPaneView</name>
    <message>
        <source>Import…</source>
        <translation>匯入…</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>匯出…</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>字典</translation>
    </message>
    <message>
        <source>Names, jargon, and brands Halvoro snaps look-alikes to.</source>
        <translation>Halvoro 會將發音相近的詞校正為這些人名、術語和品牌名稱。</translation>
    </message>
    <message>
        <source>Search terms…</source>
        <translation>搜尋詞條…</translation>
    </message>
    <message>
        <source>Your terms</source>
        <translation>我的詞條</translation>
    </message>
    <message>
        <source>Edit this term</source>
        <translation>編輯此詞條</translation>
    </message>
    <message>
        <source>Delete this term</source>
        <translation>刪除此詞條</translation>
    </message>
    <message>
        <source>Suggested from your edits</source>
        <translation>根據你的修改建議</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>略過</translation>
    </message>
    <message>
        <source>Sounds like</source>
        <translation>讀音</translation>
    </message>
    <message>
        <source>Spelling</source>
        <translation>寫法</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>No terms yet. Add names, jargon, or brand names below.</source>
        <translation>還沒有詞條。請在下方加入人名、術語或品牌名稱。</translation>
    </message>
    <message>
        <source>No terms match “%1”.</source>
        <translation>沒有符合「%1」的詞條。</translation>
    </message>
    <message>
        <source>No suggestions yet. Words you correct repeatedly after dictating will show up here.</source>
        <translation>目前沒有建議。聽寫後你反覆修正的詞會顯示在這裡。</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>編輯 %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>刪除 %1</translation>
    </message>
    <message>
        <source>Add %1 to dictionary</source>
        <translation>將 %1 加入字典</translation>
    </message>
    <message>
        <source>Dismiss suggestion %1</source>
        <translation>略過建議 %1</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text)</source>
        <translation>文字檔 (*.txt *.text)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>所有檔案 (*)</translation>
    </message>
    <message>
        <source>Couldn&apos;t read that file.</source>
        <translation>無法讀取該檔案。</translation>
    </message>
    <message>
        <source>Plain text (*.txt)</source>
        <translation>純文字 (*.txt)</translation>
    </message>
    <message>
        <source>Couldn&apos;t write the export file.</source>
        <translation>無法寫入匯出檔案。</translation>
    </message>
    <message numerus="yes">
        <source>%n terms — snapped to these exact spellings.</source>
        <translation>
            <numerusform>%n 個詞條 — 將嚴格依照所列寫法輸出。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>halvoro::FeedbackComposerView</name>
    <message>
        <source>Send Feedback</source>
        <translation>傳送意見回饋</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Bug</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Idea</source>
        <translation>想法</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>內容</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>傳送</translation>
    </message>
    <message>
        <source>Sending as %1</source>
        <translation>將以 %1 的身分傳送</translation>
    </message>
    <message>
        <source>Sign in to send feedback.</source>
        <translation>登入後即可傳送意見回饋。</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>正在傳送…</translation>
    </message>
</context>
<context>
    <name>halvoro::FeedbackWindowController</name>
    <message>
        <source>Send Feedback</source>
        <translation>傳送意見回饋</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryModel</name>
    <message>
        <source>Couldn&apos;t load your history.</source>
        <translation>無法載入歷史記錄。</translation>
    </message>
    <message>
        <source>Local storage is unavailable.</source>
        <translation>本機儲存空間無法使用。</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryPaneView</name>
    <message>
        <source>Text not stored</source>
        <translation>未儲存文字</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>匯出…</translation>
    </message>
    <message>
        <source>History</source>
        <translation>歷史記錄</translation>
    </message>
    <message>
        <source>Search your dictations…</source>
        <translation>搜尋聽寫內容…</translation>
    </message>
    <message>
        <source>Time filter</source>
        <translation>時間篩選</translation>
    </message>
    <message>
        <source>Dictations</source>
        <translation>聽寫記錄</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Copy this dictation</source>
        <translation>複製此筆聽寫</translation>
    </message>
    <message>
        <source>No dictations match.</source>
        <translation>沒有符合的聽寫記錄。</translation>
    </message>
    <message>
        <source>Search matches your stored transcript text only.</source>
        <translation>搜尋僅比對已儲存的轉寫文字。</translation>
    </message>
    <message>
        <source>All apps</source>
        <translation>所有應用程式</translation>
    </message>
    <message>
        <source>All languages</source>
        <translation>所有語言</translation>
    </message>
    <message>
        <source>App filter</source>
        <translation>應用程式篩選</translation>
    </message>
    <message>
        <source>Language filter</source>
        <translation>語言篩選</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>本週</translation>
    </message>
    <message numerus="yes">
        <source>%n dictations</source>
        <translation>
            <numerusform>%n 次聽寫</numerusform>
        </translation>
    </message>
    <message>
        <source>%1% landed</source>
        <translation>%1% 成功插入</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n 個字詞</numerusform>
        </translation>
    </message>
    <message>
        <source>transcript history on</source>
        <translation>轉寫歷史記錄已開啟</translation>
    </message>
    <message>
        <source>transcript history off</source>
        <translation>轉寫歷史記錄已關閉</translation>
    </message>
    <message>
        <source>Tab-separated text (*.tsv)</source>
        <translation>Tab 分隔文字 (*.tsv)</translation>
    </message>
    <message>
        <source>Plain text (*.txt)</source>
        <translation>純文字 (*.txt)</translation>
    </message>
    <message>
        <source>Couldn&apos;t write the export file.</source>
        <translation>無法寫入匯出檔案。</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryRowDelegate</name>
    <message>
        <source>Text not stored — transcript history was off for this session</source>
        <translation>未儲存文字 — 此工作階段期間轉寫歷史記錄為關閉狀態</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n 個字詞</numerusform>
        </translation>
    </message>
    <message>
        <source>✓ landed</source>
        <translation>✓ 已插入</translation>
    </message>
    <message>
        <source>⚠ not landed</source>
        <translation>⚠ 未插入</translation>
    </message>
    <message>
        <source>Dictation text</source>
        <translation>聽寫文字</translation>
    </message>
    <message>
        <source>Dictation details</source>
        <translation>聽寫詳細資料</translation>
    </message>
</context>
<context>
    <name>halvoro::HomePaneView</name>
    <message>
        <source>Not enough data yet.</source>
        <translation>資料尚不足。</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>歡迎回來</translation>
    </message>
    <message>
        <source>Speak naturally, write perfectly.</source>
        <translation>自然說話，完美成文。</translation>
    </message>
    <message>
        <source>Usage data is unavailable</source>
        <translation>無法取得使用資料</translation>
    </message>
    <message>
        <source>Local storage couldn&apos;t be opened, so dashboard stats can&apos;t be shown.</source>
        <translation>無法開啟本機儲存空間，因此無法顯示儀表板統計資料。</translation>
    </message>
    <message>
        <source>%1 this week · this device</source>
        <translation>本週 %1 · 此裝置</translation>
    </message>
    <message>
        <source>vs typing at %1 WPM</source>
        <translation>相較於 %1 WPM 的打字速度</translation>
    </message>
    <message>
        <source>Injection reliability</source>
        <translation>插入成功率</translation>
    </message>
    <message>
        <source>sent successfully</source>
        <translation>傳送成功</translation>
    </message>
    <message>
        <source>Where you dictate</source>
        <translation>聽寫使用情境</translation>
    </message>
    <message>
        <source>Language mix</source>
        <translation>語言分布</translation>
    </message>
</context>
<context>
    <name>halvoro::HotkeyTestContent</name>
    <message>
        <source>Test your %1 key</source>
        <translation>測試 %1 鍵</translation>
    </message>
    <message>
        <source>Give it a quick press to confirm it works — this is just a test, nothing is recorded.</source>
        <translation>輕按一下，確認它能正常運作 — 這只是測試，不會錄音。</translation>
    </message>
    <message>
        <source>This action doesn’t have a shortcut yet. Set one up to try it here.</source>
        <translation>此動作還沒有快速鍵。設定一個後即可在此試用。</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>設定快速鍵</translation>
    </message>
    <message>
        <source>Your shortcut works!</source>
        <translation>快速鍵可以正常使用！</translation>
    </message>
    <message>
        <source>Press it now — waiting…</source>
        <translation>現在按下按鍵 — 正在等待…</translation>
    </message>
    <message>
        <source>Change these anytime in Settings → Shortcuts.</source>
        <translation>可隨時在「設定」→「快速鍵」中變更。</translation>
    </message>
</context>
<context>
    <name>halvoro::IndicatorButton</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>halvoro::LanguageHintRow</name>
    <message>
        <source> language hint</source>
        <translation> 語言提示</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>已選取</translation>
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
        <translation>帳號</translation>
    </message>
</context>
<context>
    <name>halvoro::MicTestContent</name>
    <message>
        <source>Test your microphone</source>
        <translation>測試麥克風</translation>
    </message>
    <message>
        <source>Say a few words. Do you see the bars move?</source>
        <translation>說幾句話。音量條有在跳動嗎？</translation>
    </message>
    <message>
        <source>No, change microphone</source>
        <translation>沒有，更換麥克風</translation>
    </message>
    <message>
        <source>Pick your input device in your desktop’s sound settings, then come back.</source>
        <translation>請在桌面的音效設定中選擇輸入裝置，然後回到這裡。</translation>
    </message>
</context>
<context>
    <name>halvoro::MiniToggle</name>
    <message>
        <source>On</source>
        <translation>開</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關</translation>
    </message>
</context>
<context>
    <name>halvoro::ModesShortcutsPanel</name>
    <message>
        <source>Modes &amp; shortcuts</source>
        <translation>模式與快速鍵</translation>
    </message>
</context>
<context>
    <name>halvoro::PanePlaceholder</name>
    <message>
        <source>Coming in a later phase.</source>
        <translation>將在後續版本中推出。</translation>
    </message>
</context>
<context>
    <name>halvoro::PermissionRow</name>
    <message>
        <source>Granted</source>
        <translation>已授權</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>開啟設定</translation>
    </message>
</context>
<context>
    <name>halvoro::PermissionsContent</name>
    <message>
        <source>Grant three permissions</source>
        <translation>授予三項權限</translation>
    </message>
    <message>
        <source>Halvoro needs these to hear you, detect your hotkey, and insert text. Grant them once.</source>
        <translation>Halvoro 需要這些權限來聽取你的聲音、偵測快速鍵並插入文字。只需授權一次。</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>麥克風</translation>
    </message>
    <message>
        <source>To hear you while you hold the hotkey. Audio is never recorded to disk.</source>
        <translation>用於在你按住快速鍵時聽取聲音。音訊絕不會寫入磁碟。</translation>
    </message>
    <message>
        <source>Keyboard access</source>
        <translation>鍵盤存取</translation>
    </message>
    <message>
        <source>To detect the dictation hotkey globally. We only watch for that one key.</source>
        <translation>用於在全域偵測聽寫快速鍵。我們只監聽這一個按鍵。</translation>
    </message>
    <message>
        <source>Needs an X11 session</source>
        <translation>需要 X11 工作階段</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>無障礙</translation>
    </message>
    <message>
        <source>To insert the cleaned text at your cursor. No screen or keystroke logging.</source>
        <translation>用於在游標處插入整理後的文字。不會記錄螢幕或按鍵。</translation>
    </message>
    <message>
        <source>Accessibility couldn’t be turned on for this session. Turn it on in your desktop’s accessibility settings.</source>
        <translation>無法為此工作階段開啟無障礙功能。請在桌面的無障礙設定中開啟。</translation>
    </message>
    <message>
        <source>Keyboard access is granted. Relaunch to finish enabling the hotkey.</source>
        <translation>已授予鍵盤存取權限。請重新啟動以完成快速鍵的啟用。</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <translation>重新啟動</translation>
    </message>
    <message>
        <source>Your privacy</source>
        <translation>你的隱私</translation>
    </message>
    <message>
        <source>No audio kept</source>
        <translation>不保留音訊</translation>
    </message>
    <message>
        <source>Your voice is processed and discarded — never stored.</source>
        <translation>你的語音處理後隨即捨棄，絕不儲存。</translation>
    </message>
    <message>
        <source>Never trained on</source>
        <translation>絕不用於訓練</translation>
    </message>
    <message>
        <source>Your dictation is never used to train models.</source>
        <translation>你的聽寫內容絕不會用於訓練模型。</translation>
    </message>
    <message>
        <source>On-device history</source>
        <translation>歷史記錄僅存於本機</translation>
    </message>
    <message>
        <source>Your history stays on this computer. Only you can see it.</source>
        <translation>你的歷史記錄只儲存在這台電腦上，只有你看得到。</translation>
    </message>
</context>
<context>
    <name>halvoro::PersonalizationContent</name>
    <message>
        <source>Personalization</source>
        <translation>個人化</translation>
    </message>
    <message>
        <source>%1 %2 of 100</source>
        <translation>%1 %2/100</translation>
    </message>
    <message>
        <source>How tailored Halvoro is to you</source>
        <translation>Halvoro 與你的契合程度</translation>
    </message>
</context>
<context>
    <name>halvoro::PolishExplainerContent</name>
    <message>
        <source>Polish: speak rough, get polished writing</source>
        <translation>潤飾：隨口說，成佳作</translation>
    </message>
    <message>
        <source>An optional, off-by-default mode that rewrites what you say into clear, well-phrased prose — clearer words, fixed grammar, smoother sentences. Unlike plain Dictate (which stays faithful, word-for-word), Polish improves *how* it reads while keeping exactly *what* you meant.</source>
        <translation>一種選用模式，預設為關閉。它會把你說的話改寫成清楚、通順的文字 — 用詞更精準、文法更正確、句子更流暢。一般聽寫會逐字忠實記錄，而潤飾會在完全保留你*本意*的同時，提升文字*讀起來*的效果。</translation>
    </message>
    <message>
        <source>Make it yours</source>
        <translation>打造專屬風格</translation>
    </message>
    <message>
        <source>Style Notes</source>
        <translation>風格說明</translation>
    </message>
    <message>
        <source>The real lever. Free-text preferences — sentence length, voice, preferred spellings — that Polish can act on (it may change wording). Sent only with Polish and assistant edits, never with plain dictation.</source>
        <translation>真正發揮作用的設定。以自由文字填寫偏好（如句子長度、語氣、慣用寫法），潤飾時會據此調整（可能會改動措辭）。僅在潤飾和助理編輯時傳送，一般聽寫絕不會傳送。</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>語氣</translation>
    </message>
    <message>
        <source>A lighter touch: formal / neutral / casual adjusts only contractions and punctuation, not word choice. (Plain dictation uses it too.)</source>
        <translation>更輕度的調整：正式／中性／隨興只調整縮寫和標點，不改變用詞。（一般聽寫也會使用。）</translation>
    </message>
    <message>
        <source>Turn it on when you want it</source>
        <translation>需要時再開啟</translation>
    </message>
    <message>
        <source>Enable “Polished phrasing” and write your Style Notes in Writing &amp; Style. If you’ll use it often, add a dedicated Polish shortcut in Settings → Shortcuts.</source>
        <translation>在「寫作與風格」中啟用「潤飾措辭」，並填寫風格說明。如果經常使用，可在「設定」→「快速鍵」中新增專用的潤飾快速鍵。</translation>
    </message>
    <message>
        <source>Open Writing &amp; Style</source>
        <translation>開啟「寫作與風格」</translation>
    </message>
</context>
<context>
    <name>halvoro::PracticeContent</name>
    <message>
        <source>Try dictating</source>
        <translation>試試聽寫</translation>
    </message>
    <message>
        <source>Try translating</source>
        <translation>試試翻譯</translation>
    </message>
    <message>
        <source>Try asking</source>
        <translation>試試提問</translation>
    </message>
    <message>
        <source>Try polishing</source>
        <translation>試試潤飾</translation>
    </message>
    <message>
        <source>Speak naturally — Halvoro removes filler, applies your corrections, and keeps every language exactly as you said it.</source>
        <translation>自然地說話 — Halvoro 會去除贅字、套用你的修正，並讓每種語言都保持你說的原樣。</translation>
    </message>
    <message>
        <source>Speak in any language; Halvoro inserts a clean translation in the target language you choose below.</source>
        <translation>用任何語言說話，Halvoro 會插入你在下方所選目標語言的流暢譯文。</translation>
    </message>
    <message>
        <source>Press your shortcut anywhere, anytime — no cursor needed — and get a quick answer.</source>
        <translation>隨時隨地按下快速鍵 — 無需游標 — 即可快速取得回答。</translation>
    </message>
    <message>
        <source>Say a rough, casual line and compare the preview — Halvoro rewrites it into clear, well-phrased prose that still means exactly what you said.</source>
        <translation>隨口說一句不太講究的話，然後對照預覽 — Halvoro 會把它改寫成清楚、通順的文字，意思與你說的完全一致。</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>選擇…</translation>
    </message>
    <message>
        <source>Translate into</source>
        <translation>翻譯成</translation>
    </message>
    <message>
        <source>Read in</source>
        <translation>朗讀語言</translation>
    </message>
    <message>
        <source>This action doesn’t have a shortcut yet. Set one up to try it here.</source>
        <translation>此動作還沒有快速鍵。設定一個後即可在此試用。</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>設定快速鍵</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>請在主視窗中登入，以實際試用此功能。</translation>
    </message>
    <message>
        <source>Choose a language above, then press your shortcut to try it.</source>
        <translation>請先在上方選擇語言，然後按下快速鍵試用。</translation>
    </message>
    <message>
        <source>Press your shortcut and say this in any language:</source>
        <translation>按下快速鍵，用任何語言說出以下內容：</translation>
    </message>
    <message>
        <source>Press your shortcut and read this aloud:</source>
        <translation>按下快速鍵，朗讀以下內容：</translation>
    </message>
    <message>
        <source>Change shortcut</source>
        <translation>變更快速鍵</translation>
    </message>
    <message>
        <source>Ask anything</source>
        <translation>隨便問</translation>
    </message>
</context>
<context>
    <name>halvoro::PracticePreviewPanel</name>
    <message>
        <source>Preview</source>
        <translation>預覽</translation>
    </message>
    <message>
        <source>Your result will appear here.</source>
        <translation>結果將顯示在這裡。</translation>
    </message>
    <message>
        <source>Cleaning that up…</source>
        <translation>正在整理…</translation>
    </message>
    <message>
        <source>You said</source>
        <translation>你說的</translation>
    </message>
    <message>
        <source>Halvoro wrote</source>
        <translation>Halvoro 寫的</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>回答</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>正在聆聽…</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>正在處理…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
</context>
<context>
    <name>halvoro::PrivacySettingsView</name>
    <message>
        <source>On-device history</source>
        <translation>歷史記錄僅存於本機</translation>
    </message>
    <message>
        <source>Keep transcript history</source>
        <translation>保留轉寫歷史記錄</translation>
    </message>
    <message>
        <source>local only — powers History &amp; suggestions</source>
        <translation>僅限本機 — 用於歷史記錄和建議</translation>
    </message>
    <message>
        <source>Off by default (ADR-004). When off, the local log keeps only metadata (app, language, success) and correction capture stores nothing. Audio is never stored. Nothing is uploaded.</source>
        <translation>預設為關閉（ADR-004）。關閉時，本機記錄檔僅保留中繼資料（應用程式、語言、是否成功），且不會記錄任何修正。音訊絕不儲存，也不會上傳任何內容。</translation>
    </message>
    <message>
        <source>Clear on-device data</source>
        <translation>清除本機資料</translation>
    </message>
    <message>
        <source>Removes the local dictation log and captured corrections now. Your personal dictionary is kept; history older than 90 days clears automatically.</source>
        <translation>立即刪除本機聽寫記錄檔和已記錄的修正。你的個人字典會保留；超過 90 天的歷史記錄會自動清除。</translation>
    </message>
    <message>
        <source>Clear history &amp; data…</source>
        <translation>清除歷史記錄和資料…</translation>
    </message>
    <message>
        <source>Privacy &amp; Data</source>
        <translation>隱私權與資料</translation>
    </message>
    <message>
        <source>You&apos;re in control; we keep as little as possible.</source>
        <translation>一切由你掌控，我們盡可能少保留資料。</translation>
    </message>
    <message>
        <source>Clear on-device dictation history and corrections?</source>
        <translation>要清除本機的聽寫歷史記錄和修正嗎？</translation>
    </message>
    <message>
        <source>This can&apos;t be undone. Your personal dictionary is not affected.</source>
        <translation>此操作無法復原。你的個人字典不受影響。</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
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
        <translation>針對所選內容提問</translation>
    </message>
    <message>
        <source>Rewrite what you select</source>
        <translation>改寫所選內容</translation>
    </message>
    <message>
        <source>Hit a word you don&apos;t know? Select it, press your Ask shortcut, and ask about it — Halvoro explains it without touching your text. Try the highlighted term:</source>
        <translation>遇到不認識的字詞？選取它，按下提問快速鍵並提出問題 — Halvoro 會進行解釋，且不會改動你的文字。試試這個醒目標示的詞：</translation>
    </message>
    <message>
        <source>Select text anywhere, press your Ask shortcut, and say how to change it — Halvoro replaces it with the rewrite. Try it on this draft:</source>
        <translation>在任何地方選取文字，按下提問快速鍵，說出想如何修改 — Halvoro 會用改寫後的內容取代它。用這份草稿試試看：</translation>
    </message>
    <message>
        <source>Ask in</source>
        <translation>提問語言</translation>
    </message>
    <message>
        <source>This needs your Ask shortcut. Set one up to try it here.</source>
        <translation>需要設定提問快速鍵。設定一個後即可在此試用。</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>設定快速鍵</translation>
    </message>
    <message>
        <source>Select “%1” above, press your shortcut, and ask:</source>
        <translation>選取上方的「%1」，按下快速鍵，然後問：</translation>
    </message>
    <message>
        <source>Select the draft above, press your shortcut, and say:</source>
        <translation>選取上方的草稿，按下快速鍵，然後說：</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>請在主視窗中登入，以實際試用此功能。</translation>
    </message>
</context>
<context>
    <name>halvoro::SettingsModel</name>
    <message>
        <source>Local storage is unavailable.</source>
        <translation>本機儲存空間無法使用。</translation>
    </message>
    <message>
        <source>Keep at least one language selected.</source>
        <translation>請至少保留一種已選取的語言。</translation>
    </message>
    <message>
        <source>Enter a language code (e.g. tl).</source>
        <translation>請輸入語言代碼（例如 tl）。</translation>
    </message>
    <message>
        <source>“%1” isn’t a valid language code (try en, zh, or pt-BR).</source>
        <translation>「%1」不是有效的語言代碼（可試試 en、zh 或 pt-BR）。</translation>
    </message>
    <message>
        <source>Already in the list.</source>
        <translation>已在清單中。</translation>
    </message>
    <message>
        <source>Style notes are %1 characters — the limit is %2. Trim them and press Apply again; nothing was saved.</source>
        <translation>風格說明共 %1 個字元，上限為 %2。請刪減後再按一次「套用」；本次未儲存任何內容。</translation>
    </message>
    <message>
        <source>Enter the app&apos;s ID (e.g. org.gnome.Evolution).</source>
        <translation>請輸入應用程式 ID（例如 org.gnome.Evolution）。</translation>
    </message>
    <message>
        <source>An app ID can&apos;t contain spaces.</source>
        <translation>應用程式 ID 不能包含空格。</translation>
    </message>
    <message>
        <source>Choose formal, neutral, or casual for the app override.</source>
        <translation>請為應用程式個別設定選擇正式、中性或隨興。</translation>
    </message>
    <message>
        <source>No sound settings program was found. Choose an input device in your desktop&apos;s sound settings.</source>
        <translation>找不到音效設定程式。請在桌面的音效設定中選擇輸入裝置。</translation>
    </message>
    <message>
        <source>Accessibility couldn&apos;t be turned on. Turn on assistive technologies in your desktop&apos;s accessibility settings, then press Re-check.</source>
        <translation>無法開啟無障礙功能。請在桌面的無障礙設定中開啟輔助技術，然後按下「重新檢查」。</translation>
    </message>
    <message>
        <source>Listening to keys needs an X11 session. Sign in to an X11 session to use the shortcuts.</source>
        <translation>監聽按鍵需要 X11 工作階段。請登入 X11 工作階段以使用快速鍵。</translation>
    </message>
    <message>
        <source>Cleared on-device dictation history and corrections.</source>
        <translation>已清除本機的聽寫歷史記錄和修正。</translation>
    </message>
    <message>
        <source>Couldn&apos;t clear stored data.</source>
        <translation>無法清除已儲存的資料。</translation>
    </message>
    <message>
        <source>Enter the word or phrase as it&apos;s heard.</source>
        <translation>請輸入聽到的字詞或片語。</translation>
    </message>
    <message>
        <source>Enter the correct spelling to use.</source>
        <translation>請輸入要使用的正確寫法。</translation>
    </message>
    <message>
        <source>Couldn&apos;t load the dictionary.</source>
        <translation>無法載入字典。</translation>
    </message>
    <message>
        <source>“%1” is already in your dictionary.</source>
        <translation>「%1」已在你的字典中。</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the term.</source>
        <translation>無法儲存詞條。</translation>
    </message>
    <message>
        <source>Another term already uses that wording.</source>
        <translation>已有其他詞條使用相同寫法。</translation>
    </message>
    <message>
        <source>That term no longer exists.</source>
        <translation>該詞條已不存在。</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the changes.</source>
        <translation>無法儲存變更。</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete the term.</source>
        <translation>無法刪除詞條。</translation>
    </message>
    <message>
        <source>Couldn&apos;t load suggestions.</source>
        <translation>無法載入建議。</translation>
    </message>
    <message>
        <source>skipped %1 duplicate</source>
        <translation>已略過 %1 個重複項目</translation>
    </message>
    <message>
        <source>skipped %1 duplicates</source>
        <translation>已略過 %1 個重複項目</translation>
    </message>
    <message>
        <source>Imported %1 term</source>
        <translation>已匯入 %1 個詞條</translation>
    </message>
    <message>
        <source>Imported %1 terms</source>
        <translation>已匯入 %1 個詞條</translation>
    </message>
    <message>
        <source>%1, %2.</source>
        <translation>%1，%2。</translation>
    </message>
    <message>
        <source>Imported %1, %2; %3 couldn&apos;t be saved (storage error).</source>
        <translation>已匯入 %1 個，%2；%3 個無法儲存（儲存錯誤）。</translation>
    </message>
</context>
<context>
    <name>halvoro::ShortcutsPaneView</name>
    <message>
        <source>Clean dictation at your cursor</source>
        <translation>在游標處輸入整潔的聽寫文字</translation>
    </message>
    <message>
        <source>Dictate and translate in one step</source>
        <translation>一步完成聽寫與翻譯</translation>
    </message>
    <message>
        <source>Ask, or edit your selection</source>
        <translation>提問，或編輯所選內容</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>潤飾措辭</translation>
    </message>
    <message>
        <source>Activation</source>
        <translation>啟動方式</translation>
    </message>
    <message>
        <source>Tap to start, tap to stop</source>
        <translation>按一下開始，再按一下停止</translation>
    </message>
    <message>
        <source>Hold to talk</source>
        <translation>按住說話</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>鍵盤快速鍵</translation>
    </message>
    <message>
        <source>Each action gets its own key. Duplicate keys are blocked.</source>
        <translation>每個動作使用獨立的按鍵，不允許重複的按鍵。</translation>
    </message>
    <message>
        <source>No shortcuts yet — add one below.</source>
        <translation>還沒有快速鍵 — 請在下方新增。</translation>
    </message>
    <message>
        <source>Add a shortcut</source>
        <translation>新增快速鍵</translation>
    </message>
    <message>
        <source>Add a second binding for an action to give it more than one key.</source>
        <translation>為某個動作新增第二組綁定，即可為其設定多個按鍵。</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>快速鍵</translation>
    </message>
    <message>
        <source>Independent, rebindable hotkeys — tap to start, tap to stop.</source>
        <translation>獨立且可重新綁定的快速鍵 — 按一下開始，再按一下停止。</translation>
    </message>
    <message>
        <source>%1 key</source>
        <translation>%1 按鍵</translation>
    </message>
    <message>
        <source>%1 on</source>
        <translation>%1 已開啟</translation>
    </message>
    <message>
        <source>On</source>
        <translation>開</translation>
    </message>
    <message>
        <source>%1 on Home</source>
        <translation>在首頁顯示 %1</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>首頁</translation>
    </message>
    <message>
        <source>Remove this shortcut</source>
        <translation>移除此快速鍵</translation>
    </message>
    <message>
        <source>Remove the %1 shortcut on %2</source>
        <translation>移除 %2 上的 %1 快速鍵</translation>
    </message>
    <message>
        <source>How a shortcut press behaves. Right Alt is recommended for tap-to-toggle.</source>
        <translation>按下快速鍵時的行為。建議使用右 Alt 進行「按一下切換」。</translation>
    </message>
    <message>
        <source>Add a shortcut for %1</source>
        <translation>新增「%1」快速鍵</translation>
    </message>
</context>
<context>
    <name>halvoro::ShowcaseContent</name>
    <message>
        <source>Filler words, gone</source>
        <translation>贅字，一掃而空</translation>
    </message>
    <message>
        <source>Lists, formatted for you</source>
        <translation>清單，自動排版</translation>
    </message>
    <message>
        <source>Read it with the “um”s and “嗯”s — Halvoro drops the filler automatically.</source>
        <translation>帶著「um」和「嗯」讀出來 — Halvoro 會自動去除這些贅字。</translation>
    </message>
    <message>
        <source>This needs your Dictate shortcut. Set one up to try it here.</source>
        <translation>需要設定聽寫快速鍵。設定一個後即可在此試用。</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>設定快速鍵</translation>
    </message>
    <message>
        <source>Press your shortcut and read this aloud:</source>
        <translation>按下快速鍵，朗讀以下內容：</translation>
    </message>
    <message>
        <source>Change shortcut</source>
        <translation>變更快速鍵</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>請在主視窗中登入，以實際試用此功能。</translation>
    </message>
    <message>
        <source>Say “first… second… third…” and watch Halvoro lay it out as a numbered list.</source>
        <translation>說出「第一… 第二… 第三…」，看 Halvoro 把它排成編號清單。</translation>
    </message>
</context>
<context>
    <name>halvoro::SidebarView</name>
    <message>
        <source>Account</source>
        <translation>帳號</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>尚未登入</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>首頁</translation>
    </message>
    <message>
        <source>History</source>
        <translation>歷史記錄</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>字典</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>快速鍵</translation>
    </message>
    <message>
        <source>Voice &amp; Language</source>
        <translation>語音與語言</translation>
    </message>
    <message>
        <source>Writing &amp; Style</source>
        <translation>寫作與風格</translation>
    </message>
    <message>
        <source>Assistant</source>
        <translation>助理</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外觀</translation>
    </message>
    <message>
        <source>Privacy &amp; Data</source>
        <translation>隱私權與資料</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Help &amp; About</source>
        <translation>說明與關於</translation>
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
        <translation>使用 Google 繼續</translation>
    </message>
    <message>
        <source>or</source>
        <translation>或</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>123456</source>
        <translation>123456</translation>
    </message>
    <message>
        <source>New password (8+ characters)</source>
        <translation>新密碼（至少 8 個字元）</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>登入</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>重新傳送驗證碼</translation>
    </message>
    <message>
        <source>Use a different email</source>
        <translation>使用其他電子郵件</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>建立帳號</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>忘記密碼？</translation>
    </message>
    <message>
        <source>Already have an account? Sign in</source>
        <translation>已經有帳號了？登入</translation>
    </message>
    <message>
        <source>Back to sign in</source>
        <translation>返回登入</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>歡迎回來</translation>
    </message>
    <message>
        <source>Sign in to keep dictating.</source>
        <translation>登入以繼續使用聽寫。</translation>
    </message>
    <message>
        <source>Create your account</source>
        <translation>建立你的帳號</translation>
    </message>
    <message>
        <source>Your voice, perfectly written.</source>
        <translation>你的聲音，完美成文。</translation>
    </message>
    <message>
        <source>Check your email</source>
        <translation>請查看你的電子郵件</translation>
    </message>
    <message>
        <source>Enter the 6-digit code we sent you.</source>
        <translation>請輸入我們寄給你的 6 位數驗證碼。</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>驗證</translation>
    </message>
    <message>
        <source>Reset your password</source>
        <translation>重設密碼</translation>
    </message>
    <message>
        <source>We&apos;ll email you a 6-digit reset code.</source>
        <translation>我們會透過電子郵件寄給你 6 位數的重設驗證碼。</translation>
    </message>
    <message>
        <source>Send reset code</source>
        <translation>傳送重設驗證碼</translation>
    </message>
    <message>
        <source>Set a new password</source>
        <translation>設定新密碼</translation>
    </message>
    <message>
        <source>Enter the code we sent and a new password.</source>
        <translation>請輸入我們寄出的驗證碼和新密碼。</translation>
    </message>
    <message>
        <source>Set new password</source>
        <translation>設定新密碼</translation>
    </message>
    <message>
        <source>Password (8+ characters)</source>
        <translation>密碼（至少 8 個字元）</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>電子郵件</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>驗證碼</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>新密碼</translation>
    </message>
</context>
<context>
    <name>halvoro::Spinner</name>
    <message>
        <source>In progress</source>
        <translation>進行中</translation>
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
        <translation>開啟 Halvoro</translation>
    </message>
    <message>
        <source>Sign In…</source>
        <translation>登入…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>檢查更新…</translation>
    </message>
    <message>
        <source>Welcome Guide…</source>
        <translation>歡迎指南…</translation>
    </message>
    <message>
        <source>Send Feedback…</source>
        <translation>傳送意見回饋…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Sign Out (%1)</source>
        <translation>登出（%1）</translation>
    </message>
</context>
<context>
    <name>halvoro::StatusPill</name>
    <message>
        <source>Ready</source>
        <translation>就緒</translation>
    </message>
</context>
<context>
    <name>halvoro::StyleSettingsView</name>
    <message>
        <source>Remove tone override for %1</source>
        <translation>移除 %1 的語氣設定</translation>
    </message>
    <message>
        <source>Remove this override</source>
        <translation>移除此設定</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關</translation>
    </message>
    <message>
        <source>Writing &amp; Style</source>
        <translation>寫作與風格</translation>
    </message>
    <message>
        <source>Optional generative touches — off by default; they never alter the faithful path.</source>
        <translation>選用的生成式增強功能 — 預設為關閉；絕不會影響忠實轉寫。</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>潤飾措辭</translation>
    </message>
    <message>
        <source>non-faithful — rewrites for clarity</source>
        <translation>非忠實 — 為清楚表達而改寫</translation>
    </message>
    <message>
        <source>Rewrites your words for clarity — output is no longer word-for-word what you said. While translation is on, translation applies instead.</source>
        <translation>為使表達更清楚而改寫你的話 — 輸出不再與你說的逐字相同。開啟翻譯時，將改為套用翻譯。</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>語氣</translation>
    </message>
    <message>
        <source>Contractions and punctuation only — never word choice.</source>
        <translation>僅調整縮寫和標點 — 絕不改變用詞。</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Global tone</source>
        <translation>全域語氣</translation>
    </message>
    <message>
        <source>Per-app tone</source>
        <translation>個別應用程式語氣</translation>
    </message>
    <message>
        <source>No per-app overrides. Add one below — it wins over the global tone.</source>
        <translation>沒有個別應用程式的設定。可在下方新增 — 其優先順序高於全域語氣。</translation>
    </message>
    <message>
        <source>App ID (e.g. org.mozilla.Thunderbird)</source>
        <translation>應用程式 ID（例如 org.mozilla.Thunderbird）</translation>
    </message>
    <message>
        <source>App ID</source>
        <translation>應用程式 ID</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Style notes</source>
        <translation>風格說明</translation>
    </message>
    <message>
        <source>Sent only with polished phrasing and assistant edits — never with plain dictation.</source>
        <translation>僅在潤飾措辭和助理編輯時傳送 — 一般聽寫絕不會傳送。</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>Translation target</source>
        <translation>翻譯目標</translation>
    </message>
    <message>
        <source>Translate dictation into</source>
        <translation>將聽寫翻譯成</translation>
    </message>
    <message>
        <source>for the Translate shortcut</source>
        <translation>用於翻譯快速鍵</translation>
    </message>
    <message>
        <source>Off by default. When set, the Translate shortcut cleans and translates into this language via the assistant service — instead of the faithful word-for-word path.</source>
        <translation>預設為關閉。設定後，翻譯快速鍵會透過助理服務整理文字並翻譯成該語言，而非逐字忠實轉寫。</translation>
    </message>
    <message>
        <source>Chinese output script</source>
        <translation>中文輸出字形</translation>
    </message>
    <message>
        <source>Output glyphs, not vocabulary (ADR-010).</source>
        <translation>僅轉換字形，不轉換詞彙（ADR-010）。</translation>
    </message>
    <message>
        <source>Simplified 简体</source>
        <translation>简体</translation>
    </message>
    <message>
        <source>Traditional 繁體</source>
        <translation>繁體</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>字形</translation>
    </message>
    <message>
        <source>A glyph-only conversion after cleanup — your words and any non-Chinese text are unchanged.</source>
        <translation>在文字整理後僅轉換字形 — 你的用詞和任何非中文文字均保持不變。</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 個字元</translation>
    </message>
    <message>
        <source>Tone for a new app</source>
        <translation>新應用程式的語氣</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionController</name>
    <message>
        <source>Add to dictionary?</source>
        <translation>要加入字典嗎？</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionRowDelegate</name>
    <message>
        <source>Add</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>略過</translation>
    </message>
    <message>
        <source>heard as “%1” · corrected %2×</source>
        <translation>聽成「%1」 · 已修正 %2 次</translation>
    </message>
    <message>
        <source>Suggested spelling</source>
        <translation>建議的拼寫</translation>
    </message>
    <message>
        <source>Suggestion details</source>
        <translation>建議詳細資料</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionView</name>
    <message>
        <source>Add to dictionary?</source>
        <translation>要加入字典嗎？</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>暫時不要</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>加入</translation>
    </message>
</context>
<context>
    <name>halvoro::SummaryContent</name>
    <message>
        <source>Speak, don’t type</source>
        <translation>動口，不動手</translation>
    </message>
    <message>
        <source>You’re all set. Press a shortcut in any app and start talking.</source>
        <translation>一切就緒。在任何應用程式中按下快速鍵，開始說話吧。</translation>
    </message>
    <message>
        <source>Change these anytime in Settings → Shortcuts.</source>
        <translation>可隨時在「設定」→「快速鍵」中變更。</translation>
    </message>
</context>
<context>
    <name>halvoro::TermRowDelegate</name>
    <message>
        <source>sounds like “%1”</source>
        <translation>讀音「%1」</translation>
    </message>
    <message>
        <source>suggested</source>
        <translation>建議</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>手動</translation>
    </message>
    <message>
        <source>Term</source>
        <translation>詞條</translation>
    </message>
    <message>
        <source>Sounds like</source>
        <translation>讀音</translation>
    </message>
</context>
<context>
    <name>halvoro::VoiceLanguageSettingsView</name>
    <message>
        <source>Voice &amp; Language</source>
        <translation>語音與語言</translation>
    </message>
    <message>
        <source>The languages you dictate in, and the permissions Halvoro needs.</source>
        <translation>你聽寫時使用的語言，以及 Halvoro 所需的權限。</translation>
    </message>
    <message>
        <source>Spoken languages</source>
        <translation>口說語言</translation>
    </message>
    <message>
        <source>ASR hints — the languages you dictate in. Changes apply from the next dictation.</source>
        <translation>語音辨識提示 — 你聽寫時使用的語言。變更將從下一次聽寫開始生效。</translation>
    </message>
    <message>
        <source>Filter languages</source>
        <translation>篩選語言</translation>
    </message>
    <message>
        <source>No matches — use the Other field below for codes not listed.</source>
        <translation>沒有符合項目 — 未列出的代碼請填寫在下方的「其他」欄位。</translation>
    </message>
    <message>
        <source>Other — code (e.g. gd)</source>
        <translation>其他 — 代碼（例如 gd）</translation>
    </message>
    <message>
        <source>Other language code</source>
        <translation>其他語言代碼</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>權限</translation>
    </message>
    <message>
        <source>Halvoro needs all three to dictate.</source>
        <translation>Halvoro 需要全部三項權限才能聽寫。</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>麥克風</translation>
    </message>
    <message>
        <source>Open your desktop&apos;s sound settings</source>
        <translation>開啟桌面的音效設定</translation>
    </message>
    <message>
        <source>Keyboard access</source>
        <translation>鍵盤存取</translation>
    </message>
    <message>
        <source>Needs an X11 session</source>
        <translation>需要 X11 工作階段</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>無障礙</translation>
    </message>
    <message>
        <source>Re-check</source>
        <translation>重新檢查</translation>
    </message>
    <message>
        <source>Selected: </source>
        <translation>已選取： </translation>
    </message>
    <message>
        <source>Selected languages: </source>
        <translation>已選取語言： </translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughPermissionRow</name>
    <message>
        <source>Granted</source>
        <translation>已授權</translation>
    </message>
    <message>
        <source>Grant</source>
        <translation>授權</translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughView</name>
    <message>
        <source>Skip</source>
        <translation>略過</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughWindow</name>
    <message>
        <source>Welcome to Halvoro</source>
        <translation>歡迎使用 Halvoro</translation>
    </message>
</context>
<context>
    <name>halvoro::WelcomeContent</name>
    <message>
        <source>Welcome to Halvoro</source>
        <translation>歡迎使用 Halvoro</translation>
    </message>
    <message>
        <source>Dictate</source>
        <translation>聽寫</translation>
    </message>
    <message>
        <source>Speak naturally — Halvoro cleans up the filler and punctuation.</source>
        <translation>自然地說話 — Halvoro 會清除贅字並補上標點。</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>翻譯</translation>
    </message>
    <message>
        <source>Say it in one language, insert it in another.</source>
        <translation>用一種語言說，以另一種語言輸入。</translation>
    </message>
    <message>
        <source>Ask &amp; Polish</source>
        <translation>提問與潤飾</translation>
    </message>
    <message>
        <source>Get quick answers or rewrite what you wrote, by voice.</source>
        <translation>用語音快速取得回答，或改寫你寫的內容。</translation>
    </message>
</context>
</TS>
