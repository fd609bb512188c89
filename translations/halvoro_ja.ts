<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ASR</name>
    <message>
        <source>Couldn&apos;t reach the dictation service.</source>
        <translation>音声入力サービスに接続できませんでした。</translation>
    </message>
    <message>
        <source>Dictation stream interrupted.</source>
        <translation>音声入力のストリームが中断されました。</translation>
    </message>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>セッションの有効期限が切れました。もう一度サインインしてください。</translation>
    </message>
</context>
<context>
    <name>ActionLooks</name>
    <message>
        <source>Clean dictation at your cursor</source>
        <translation>整った文章をカーソル位置に入力</translation>
    </message>
    <message>
        <source>Dictate and translate in one step</source>
        <translation>音声入力と翻訳をワンステップで</translation>
    </message>
    <message>
        <source>Ask, or edit your selection</source>
        <translation>質問、または選択範囲を編集</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>洗練された表現</translation>
    </message>
</context>
<context>
    <name>AssistClient</name>
    <message>
        <source>The assistant produced an unreadable response. Please try again.</source>
        <translation>アシスタントの応答を読み取れませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>The assistant took too long. Please try again.</source>
        <translation>アシスタントの応答に時間がかかりすぎました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the assistant service.</source>
        <translation>アシスタントサービスに接続できませんでした。</translation>
    </message>
    <message>
        <source>The assistant had a problem. Please try again.</source>
        <translation>アシスタントで問題が発生しました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>The assistant ended unexpectedly. Please try again.</source>
        <translation>アシスタントの応答が予期せず終了しました。もう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>AudioCaptureEngine</name>
    <message>
        <source>Microphone access is off. Allow Halvoro to use the microphone in your desktop&apos;s sound or privacy settings.</source>
        <translation>マイクへのアクセスがオフになっています。デスクトップのサウンド設定またはプライバシー設定で、Halvoro にマイクの使用を許可してください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t start the microphone.</source>
        <translation>マイクを起動できませんでした。</translation>
    </message>
    <message>
        <source>The microphone changed and capture couldn&apos;t resume. Try dictating again.</source>
        <translation>マイクが切り替わったため、録音を再開できませんでした。もう一度音声入力してください。</translation>
    </message>
</context>
<context>
    <name>AuthErrorMapper</name>
    <message>
        <source>Too many attempts. Please wait a moment and try again.</source>
        <translation>試行回数が多すぎます。しばらく待ってからもう一度お試しください。</translation>
    </message>
    <message>
        <source>Confirm your email — enter the 6-digit code we sent you.</source>
        <translation>メールアドレスを確認してください。送信した 6 桁のコードを入力してください。</translation>
    </message>
    <message>
        <source>Incorrect email or password.</source>
        <translation>メールアドレスまたはパスワードが正しくありません。</translation>
    </message>
    <message>
        <source>That code is incorrect or expired. Request a new one.</source>
        <translation>コードが正しくないか、有効期限が切れています。新しいコードをリクエストしてください。</translation>
    </message>
    <message>
        <source>Choose a stronger password — avoid short, common, or previously-leaked ones.</source>
        <translation>より強力なパスワードを選んでください。短いもの、よく使われるもの、過去に流出したものは避けてください。</translation>
    </message>
    <message>
        <source>An account with this email already exists. Sign in instead.</source>
        <translation>このメールアドレスのアカウントはすでに存在します。サインインしてください。</translation>
    </message>
    <message>
        <source>Your new password must be different from your old one.</source>
        <translation>新しいパスワードは以前のパスワードと異なるものにしてください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t complete that. Please try again.</source>
        <translation>操作を完了できませんでした。もう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>CappedAnswer</name>
    <message>
        <source>The result was too long, so nothing was inserted.</source>
        <translation>結果が長すぎるため、何も挿入しませんでした。</translation>
    </message>
</context>
<context>
    <name>CleanupClient</name>
    <message>
        <source>Cleanup took too long. Please try again.</source>
        <translation>整形処理に時間がかかりすぎました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the cleanup service.</source>
        <translation>整形サービスに接続できませんでした。</translation>
    </message>
    <message>
        <source>The cleanup service had a problem. Please try again.</source>
        <translation>整形サービスで問題が発生しました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Cleanup produced an unreadable response. Please try again.</source>
        <translation>整形処理の応答を読み取れませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Cleanup ended unexpectedly. Please try again.</source>
        <translation>整形処理が予期せず終了しました。もう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>DictationSession</name>
    <message>
        <source>Cleanup is unavailable. Please relaunch.</source>
        <translation>整形を利用できません。Halvoro を再起動してください。</translation>
    </message>
    <message>
        <source>The assistant is unavailable. Please relaunch.</source>
        <translation>アシスタントを利用できません。Halvoro を再起動してください。</translation>
    </message>
    <message>
        <source>Nothing to insert.</source>
        <translation>挿入するテキストがありません。</translation>
    </message>
    <message>
        <source>The assistant had nothing to say.</source>
        <translation>アシスタントからの回答はありませんでした。</translation>
    </message>
    <message>
        <source>Keyboard access is required</source>
        <translation>キーボードへのアクセスが必要です</translation>
    </message>
    <message>
        <source>Halvoro needs keyboard access to detect your shortcuts. They work in an X11 session.</source>
        <translation>ショートカットを検出するには、Halvoro にキーボードへのアクセスが必要です。ショートカットは X11 セッションで動作します。</translation>
    </message>
    <message>
        <source>Your shortcuts couldn&apos;t start. Please relaunch Halvoro.</source>
        <translation>ショートカットを開始できませんでした。Halvoro を再起動してください。</translation>
    </message>
    <message>
        <source>Sign in to dictate</source>
        <translation>音声入力するにはサインインしてください</translation>
    </message>
    <message>
        <source>Shortcut ignored: answer the Halvoro window first.</source>
        <translation>ショートカットを無視。先に
Halvoro ウィンドウに応答を</translation>
    </message>
    <message>
        <source>Recognition took too long. Please try again.</source>
        <translation>認識に時間がかかりすぎました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Microphone access is required</source>
        <translation>マイクへのアクセスが必要です</translation>
    </message>
    <message>
        <source>Halvoro needs the microphone to capture your speech.</source>
        <translation>音声を取り込むには、Halvoro にマイクへのアクセスが必要です。</translation>
    </message>
    <message>
        <source>Permission lost. Open Halvoro&apos;s Settings to re-enable it.</source>
        <translation>権限が失われました。Halvoro の設定を開いて、もう一度有効にしてください。</translation>
    </message>
    <message>
        <source>Injection is unavailable. Please relaunch.</source>
        <translation>テキストを挿入できません。Halvoro を再起動してください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t verify the text landed here.</source>
        <translation>テキストがここに入力されたか確認できませんでした。</translation>
    </message>
    <message>
        <source>Accessibility access is required</source>
        <translation>アクセシビリティへのアクセスが必要です</translation>
    </message>
    <message>
        <source>Halvoro needs Accessibility to insert the cleaned text at your cursor.</source>
        <translation>整形したテキストをカーソル位置に挿入するには、Halvoro にアクセシビリティが必要です。</translation>
    </message>
    <message>
        <source>Set a translation language in Voice &amp; Language settings first.</source>
        <translation>先に「音声と言語」設定で翻訳先の言語を選んでください。</translation>
    </message>
    <message>
        <source>Didn&apos;t catch a command — try again.</source>
        <translation>コマンドを聞き取れませんでした。もう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>DictionaryExporter</name>
    <message>
        <source>Couldn&apos;t read that file.</source>
        <translation>ファイルを読み込めませんでした。</translation>
    </message>
</context>
<context>
    <name>FeedbackClient</name>
    <message>
        <source>Couldn&apos;t reach the service.</source>
        <translation>サービスに接続できませんでした。</translation>
    </message>
    <message>
        <source>Couldn&apos;t send feedback.</source>
        <translation>フィードバックを送信できませんでした。</translation>
    </message>
    <message>
        <source>Feedback is unavailable right now.</source>
        <translation>現在、フィードバックは利用できません。</translation>
    </message>
</context>
<context>
    <name>Halvoro</name>
    <message>
        <source>Correction sync is off.</source>
        <translation>修正内容の同期はオフです。</translation>
    </message>
    <message>
        <source>Any time</source>
        <translation>すべての期間</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>過去 7 日間</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>過去 30 日間</translation>
    </message>
    <message>
        <source> is already used by another shortcut. </source>
        <translation> は別のショートカットで使用されています。 </translation>
    </message>
    <message>
        <source>Choose a different key.</source>
        <translation>別のキーを選択してください。</translation>
    </message>
    <message>
        <source>Dictation</source>
        <translation>音声入力</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>翻訳</translation>
    </message>
    <message>
        <source>Translate → </source>
        <translation>翻訳 → </translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>質問</translation>
    </message>
    <message>
        <source>Polishing…</source>
        <translation>推敲中…</translation>
    </message>
    <message>
        <source>Dictate</source>
        <translation>音声入力</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>推敲</translation>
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
        <translation>長押しで話す</translation>
    </message>
    <message>
        <source>Tap to toggle</source>
        <translation>タップで切替</translation>
    </message>
    <message>
        <source>The Menu key opens the context menu in most apps. Holding it to talk will fight that menu.</source>
        <translation>Menu キーは、ほとんどのアプリでコンテキストメニューを開きます。長押しして話すと、このメニューと競合します。</translation>
    </message>
    <message>
        <source>On your keyboard layout Right Alt is AltGr, which types characters such as @ and €. Typing one never starts a dictation, but the shortcut answers a moment later than other keys.</source>
        <translation>お使いのキーボード配列では、右 Alt は @ や € などの文字を入力する AltGr です。文字を入力しても音声入力は始まりませんが、このショートカットは他のキーより少し遅れて反応します。</translation>
    </message>
    <message>
        <source>While Super is held, any other key you press becomes a Super shortcut. Brushing a key mid-sentence could trigger one.</source>
        <translation>Super を押している間は、他のキーを押すと Super ショートカットになります。話している途中でキーに触れると、ショートカットが実行されるおそれがあります。</translation>
    </message>
    <message>
        <source>While Ctrl is held, other keys become Ctrl shortcuts; some apps and the desktop also bind Ctrl combinations.</source>
        <translation>Ctrl を押している間は、他のキーが Ctrl ショートカットになります。アプリやデスクトップによっては Ctrl の組み合わせを割り当てています。</translation>
    </message>
    <message>
        <source>Shift is pressed constantly while typing capitals — in tap-to-toggle it can start/stop recording during normal typing.</source>
        <translation>Shift は大文字の入力で頻繁に押されます。「タップで切替」では、普段の入力中に録音が開始・停止されることがあります。</translation>
    </message>
</context>
<context>
    <name>Injector</name>
    <message>
        <source>Turn on assistive technologies in your desktop&apos;s accessibility settings, then try again.</source>
        <translation>デスクトップのアクセシビリティ設定で支援技術をオンにしてから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Cancelled before text could be inserted.</source>
        <translation>テキストを挿入する前にキャンセルされました。</translation>
    </message>
    <message>
        <source>Couldn&apos;t insert the text into the focused field.</source>
        <translation>フォーカス中の入力欄にテキストを挿入できませんでした。</translation>
    </message>
    <message>
        <source>Your earlier clipboard was pasted instead of the text.</source>
        <translation>テキストの代わりに、以前のクリップボードの内容が貼り付けられました。</translation>
    </message>
</context>
<context>
    <name>KeychainSessionStorage</name>
    <message>
        <source>Couldn&apos;t access your saved sign-in. Please sign in again.</source>
        <translation>保存されたサインイン情報にアクセスできませんでした。もう一度サインインしてください。</translation>
    </message>
</context>
<context>
    <name>LocalStore</name>
    <message>
        <source>Couldn&apos;t open local storage. Some history and dictionary features may be unavailable.</source>
        <translation>ローカルストレージを開けませんでした。履歴と辞書の一部の機能を利用できない場合があります。</translation>
    </message>
    <message>
        <source>Couldn&apos;t open local storage.</source>
        <translation>ローカルストレージを開けませんでした。</translation>
    </message>
</context>
<context>
    <name>OAuthCallback</name>
    <message>
        <source>Google sign-in didn&apos;t complete. Please try again.</source>
        <translation>Google でのサインインが完了しませんでした。もう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>ProxyErrorCatalog</name>
    <message>
        <source>error.validation_error</source>
        <extracomment>That request couldn’t be processed. Please try again.</extracomment>
        <translation>リクエストを処理できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>error.unauthorized</source>
        <extracomment>Your session expired — sign in again.</extracomment>
        <translation>セッションの有効期限が切れました。もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>error.concurrency_limit</source>
        <extracomment>Too many dictations at once. Finish one and try again.</extracomment>
        <translation>同時に実行している音声入力が多すぎます。1 つ終えてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>error.rate_limited</source>
        <extracomment>Too many requests. Wait a moment and try again.</extracomment>
        <translation>リクエストが多すぎます。しばらく待ってからもう一度お試しください。</translation>
    </message>
    <message>
        <source>error.not_configured</source>
        <extracomment>The service isn’t available right now. Please try again later.</extracomment>
        <translation>現在このサービスは利用できません。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>error.service_busy</source>
        <extracomment>Halvoro is busy right now. Please try again in a moment.</extracomment>
        <translation>Halvoro は現在混み合っています。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>error.audio_overflow</source>
        <extracomment>That was too much audio at once. Try a shorter dictation.</extracomment>
        <translation>一度に送られた音声が多すぎます。短めに話してみてください。</translation>
    </message>
    <message>
        <source>error.upstream_timeout</source>
        <extracomment>That took too long. Please try again.</extracomment>
        <translation>時間がかかりすぎました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>error.upstream_error</source>
        <extracomment>Something went wrong upstream. Please try again.</extracomment>
        <translation>サーバー側で問題が発生しました。もう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>QtAudioInput</name>
    <message>
        <source>The sound server did not open the input in time.</source>
        <translation>サウンドサーバーが時間内に入力を開きませんでした。</translation>
    </message>
    <message>
        <source>The input device could not be opened.</source>
        <translation>入力デバイスを開けませんでした。</translation>
    </message>
    <message>
        <source>The input device could not be read.</source>
        <translation>入力デバイスから読み取れませんでした。</translation>
    </message>
    <message>
        <source>The input device delivered no data.</source>
        <translation>入力デバイスからデータが届きませんでした。</translation>
    </message>
    <message>
        <source>The input device is not usable.</source>
        <translation>入力デバイスを使用できません。</translation>
    </message>
</context>
<context>
    <name>StartGiveUpNotice</name>
    <message>
        <source>Halvoro did not answer</source>
        <translation>Halvoro が応答しませんでした</translation>
    </message>
    <message>
        <source>Halvoro is already running, but it did not answer, so the link was not opened. Quit Halvoro, or end its process in a task manager, then try again.</source>
        <translation>Halvoro はすでに実行中ですが、応答しなかったため、リンクは開かれませんでした。Halvoro を終了するか、タスクマネージャーでそのプロセスを終了してから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Halvoro is already running, but it did not answer. Quit Halvoro, or end its process in a task manager, then start it again.</source>
        <translation>Halvoro はすでに実行中ですが、応答しませんでした。Halvoro を終了するか、タスクマネージャーでそのプロセスを終了してから、もう一度起動してください。</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SupabaseAuthAPI</name>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>セッションの有効期限が切れました。もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t sign you in. Please try again.</source>
        <translation>サインインできませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the sign-in service.</source>
        <translation>サインインサービスに接続できませんでした。</translation>
    </message>
</context>
<context>
    <name>SupabaseTokenProvider</name>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>セッションの有効期限が切れました。もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>Sign in to dictate.</source>
        <translation>音声入力するにはサインインしてください。</translation>
    </message>
</context>
<context>
    <name>WalkthroughView</name>
    <message>
        <source>Get started</source>
        <translation>はじめる</translation>
    </message>
    <message>
        <source>Let’s go</source>
        <translation>はじめましょう</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続ける</translation>
    </message>
</context>
<context>
    <name>WebAuthenticationRunner</name>
    <message>
        <source>Couldn&apos;t open Google sign-in.</source>
        <translation>Google サインインを開けませんでした。</translation>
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
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>お問い合わせ</translation>
    </message>
    <message>
        <source>Hold a key, speak, get polished text at your cursor.</source>
        <translation>キーを押しながら話すだけで、整った文章がカーソル位置に入力されます。</translation>
    </message>
    <message>
        <source>Help &amp; About</source>
        <translation>ヘルプと情報</translation>
    </message>
    <message>
        <source>Version and support.</source>
        <translation>バージョンとサポート。</translation>
    </message>
</context>
<context>
    <name>halvoro::AccountPaneView</name>
    <message>
        <source>Account</source>
        <translation>アカウント</translation>
    </message>
    <message>
        <source>Usage is counted locally on this computer at v1. Audio is processed and discarded — never stored.</source>
        <translation>v1 では、使用状況はこのコンピューター上でのみ集計されます。音声は処理後に破棄され、保存されることはありません。</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>サインアウト</translation>
    </message>
    <message>
        <source>Who is signed in on this computer.</source>
        <translation>このコンピューターでサインインしているユーザーです。</translation>
    </message>
</context>
<context>
    <name>halvoro::ActivityContent</name>
    <message>
        <source>Words dictated</source>
        <translation>音声入力した語数</translation>
    </message>
    <message>
        <source>Dictation time</source>
        <translation>音声入力時間</translation>
    </message>
    <message>
        <source>Speaking speed</source>
        <translation>話す速さ</translation>
    </message>
    <message>
        <source>Time saved</source>
        <translation>節約した時間</translation>
    </message>
</context>
<context>
    <name>halvoro::AnswerPanelController</name>
    <message>
        <source>Halvoro Answer</source>
        <translation>Halvoro の回答</translation>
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
        <translation>質問</translation>
    </message>
    <message>
        <source>Copy question</source>
        <translation>質問をコピー</translation>
    </message>
    <message>
        <source>Copy answer</source>
        <translation>回答をコピー</translation>
    </message>
    <message>
        <source>Thinking…</source>
        <translation>考え中…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>挿入</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>The answer was too long: only its beginning is shown.</source>
        <translation>回答が長すぎるため、最初の部分だけを表示しています。</translation>
    </message>
</context>
<context>
    <name>halvoro::AppDelegate</name>
    <message>
        <source>You&apos;re up to date.</source>
        <translation>最新バージョンです。</translation>
    </message>
    <message>
        <source>Couldn&apos;t check for updates. Try again later.</source>
        <translation>アップデートを確認できませんでした。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>Permission lost. Open Halvoro&apos;s Settings to re-enable it.</source>
        <translation>権限が失われました。Halvoro の設定を開いて、もう一度有効にしてください。</translation>
    </message>
    <message>
        <source>Turn On</source>
        <translation>オンにする</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>設定を開く</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Halvoro %1 is available.</source>
        <translation>Halvoro %1 が利用可能です。</translation>
    </message>
    <message>
        <source>You have version %1. The new version is at %2</source>
        <translation>現在のバージョンは %1 です。
新しいバージョンの入手先: %2</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>ダウンロードページを開く</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>後で</translation>
    </message>
    <message>
        <source>Couldn&apos;t restart Halvoro. Quit and open it again.</source>
        <translation>Halvoro を再起動できませんでした。終了してから、もう一度開いてください。</translation>
    </message>
    <message>
        <source>Sign out of Halvoro?</source>
        <translation>Halvoro からサインアウトしますか？</translation>
    </message>
    <message>
        <source>Signing out deletes this computer&apos;s dictation history, saved corrections and dictionary. Your account stays as it is.</source>
        <translation>サインアウトすると、このコンピューター上の音声入力履歴、保存された修正内容、辞書が削除されます。アカウントはそのまま残ります。</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>サインアウト</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the update server. Try again later.</source>
        <translation>アップデートサーバーに接続できませんでした。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>外観</translation>
    </message>
    <message>
        <source>Pick how Halvoro looks.</source>
        <translation>Halvoro の外観を選択します。</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>テーマ</translation>
    </message>
    <message>
        <source>Koi</source>
        <translation>Koi</translation>
    </message>
    <message>
        <source>Light · New</source>
        <translation>ライト · 新デザイン</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>クラシック</translation>
    </message>
    <message>
        <source>Warm · Original</source>
        <translation>ウォーム · オリジナル</translation>
    </message>
    <message>
        <source>Restyles the whole window — sidebar, panes and cards. Koi matches the new look of the Halvoro website; Classic is the look Halvoro started with. Changes apply right away.</source>
        <translation>ウィンドウ全体（サイドバー、ペイン、カード）のスタイルを変更します。Koi は Halvoro ウェブサイトの新しいデザインに合わせたもので、クラシックは Halvoro の当初のデザインです。変更はすぐに適用されます。</translation>
    </message>
    <message>
        <source>Recording pill</source>
        <translation>録音インジケーター</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>バイオレット</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>モノクロ</translation>
    </message>
    <message>
        <source>Waveform style</source>
        <translation>波形のスタイル</translation>
    </message>
    <message>
        <source>Bottom center</source>
        <translation>下部中央</translation>
    </message>
    <message>
        <source>Near cursor</source>
        <translation>カーソルの近く</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Show live transcript</source>
        <translation>リアルタイムで文字起こしを表示</translation>
    </message>
    <message>
        <source>expand the pill while speaking</source>
        <translation>話している間、インジケーターを拡大します</translation>
    </message>
    <message>
        <source>Never plays a sound. Changes apply from the next dictation.</source>
        <translation>音は一切鳴りません。変更は次回の音声入力から適用されます。</translation>
    </message>
    <message>
        <source>Answer panel</source>
        <translation>回答パネル</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Auto follows your desktop&apos;s light or dark style.</source>
        <translation>「自動」では、デスクトップのライト／ダークの設定に従います。</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>デフォルトに戻す</translation>
    </message>
    <message>
        <source>Panel size</source>
        <translation>パネルのサイズ</translation>
    </message>
    <message>
        <source>Drag the answer panel&apos;s bottom-right corner to resize it; the text scales with it.</source>
        <translation>回答パネルの右下隅をドラッグするとサイズを変更できます。文字の大きさも連動します。</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>インターフェイスの言語</translation>
    </message>
    <message>
        <source>Display language</source>
        <translation>表示言語</translation>
    </message>
    <message>
        <source>the app&apos;s UI text</source>
        <translation>アプリの UI テキスト</translation>
    </message>
    <message>
        <source>Halvoro follows your desktop&apos;s language by default. Changing this takes effect after you relaunch.</source>
        <translation>Halvoro はデフォルトでデスクトップの言語に従います。変更は再起動後に反映されます。</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <translation>再起動</translation>
    </message>
</context>
<context>
    <name>halvoro::AssistantSettingsView</name>
    <message>
        <source>Assistant</source>
        <translation>アシスタント</translation>
    </message>
    <message>
        <source>Ask questions or edit your selected text on demand.</source>
        <translation>必要なときに質問したり、選択したテキストを編集したりできます。</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>仕組み</translation>
    </message>
    <message>
        <source>Set the assistant shortcut in the Shortcuts pane.</source>
        <translation>アシスタントのショートカットは「ショートカット」ペインで設定します。</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>プライバシー</translation>
    </message>
    <message>
        <source>Read only when you press the key · capped at 20,000 characters · never passively.</source>
        <translation>キーを押したときだけ読み取り · 上限は 20,000 文字 · バックグラウンドでは読み取りません。</translation>
    </message>
</context>
<context>
    <name>halvoro::AuthCoordinator</name>
    <message>
        <source>Enter your email and a password.</source>
        <translation>メールアドレスとパスワードを入力してください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t create your account. Please try again.</source>
        <translation>アカウントを作成できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Enter the code from your email.</source>
        <translation>メールに記載されたコードを入力してください。</translation>
    </message>
    <message>
        <source>That code didn&apos;t work. Please try again.</source>
        <translation>このコードは使用できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Please wait %1s before requesting another code.</source>
        <translation>次のコードをリクエストするまで %1 秒お待ちください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t resend the code. Please try again.</source>
        <translation>コードを再送信できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Enter your email and password.</source>
        <translation>メールアドレスとパスワードを入力してください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t sign you in. Please try again.</source>
        <translation>サインインできませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Enter your email address.</source>
        <translation>メールアドレスを入力してください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t send a reset code. Please try again.</source>
        <translation>リセットコードを送信できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Enter the code and a new password.</source>
        <translation>コードと新しいパスワードを入力してください。</translation>
    </message>
    <message>
        <source>That code is incorrect or expired. Request a new one.</source>
        <translation>コードが正しくないか、有効期限が切れています。新しいコードをリクエストしてください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t set your new password. Request a new code and try again.</source>
        <translation>新しいパスワードを設定できませんでした。新しいコードをリクエストして、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Google sign-in isn&apos;t available right now.</source>
        <translation>現在、Google サインインは利用できません。</translation>
    </message>
    <message>
        <source>Google sign-in didn&apos;t complete. Please try again.</source>
        <translation>Google でのサインインが完了しませんでした。もう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>halvoro::ChipRemoveButton</name>
    <message>
        <source>Remove %1</source>
        <translation>%1 を削除</translation>
    </message>
</context>
<context>
    <name>halvoro::DictionaryPaneView</name>
    <message>
        <source>Import…</source>
        <translation>インポート…</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>エクスポート…</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>辞書</translation>
    </message>
    <message>
        <source>Names, jargon, and brands Halvoro snaps look-alikes to.</source>
        <translation>Halvoro が似た発音の語を正しく置き換えるための、人名・専門用語・ブランド名です。</translation>
    </message>
    <message>
        <source>Search terms…</source>
        <translation>用語を検索…</translation>
    </message>
    <message>
        <source>Your terms</source>
        <translation>登録した用語</translation>
    </message>
    <message>
        <source>Edit this term</source>
        <translation>この用語を編集</translation>
    </message>
    <message>
        <source>Delete this term</source>
        <translation>この用語を削除</translation>
    </message>
    <message>
        <source>Suggested from your edits</source>
        <translation>編集内容からの候補</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>Sounds like</source>
        <translation>読み</translation>
    </message>
    <message>
        <source>Spelling</source>
        <translation>表記</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>No terms yet. Add names, jargon, or brand names below.</source>
        <translation>まだ用語がありません。下から人名、専門用語、ブランド名を追加できます。</translation>
    </message>
    <message>
        <source>No terms match “%1”.</source>
        <translation>「%1」に一致する用語はありません。</translation>
    </message>
    <message>
        <source>No suggestions yet. Words you correct repeatedly after dictating will show up here.</source>
        <translation>候補はまだありません。音声入力の後で繰り返し修正した語がここに表示されます。</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>%1 を編集</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 を削除</translation>
    </message>
    <message>
        <source>Add %1 to dictionary</source>
        <translation>%1 を辞書に追加</translation>
    </message>
    <message>
        <source>Dismiss suggestion %1</source>
        <translation>候補「%1」を無視</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text)</source>
        <translation>テキストファイル (*.txt *.text)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Couldn&apos;t read that file.</source>
        <translation>ファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <source>Plain text (*.txt)</source>
        <translation>プレーンテキスト (*.txt)</translation>
    </message>
    <message>
        <source>Couldn&apos;t write the export file.</source>
        <translation>エクスポートファイルを書き込めませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>%n terms — snapped to these exact spellings.</source>
        <translation>
            <numerusform>%n 件の用語 — この表記どおりに変換されます。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>halvoro::FeedbackComposerView</name>
    <message>
        <source>Send Feedback</source>
        <translation>フィードバックを送信</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Bug</source>
        <translation>バグ</translation>
    </message>
    <message>
        <source>Idea</source>
        <translation>アイデア</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>Sending as %1</source>
        <translation>%1 として送信</translation>
    </message>
    <message>
        <source>Sign in to send feedback.</source>
        <translation>フィードバックを送信するにはサインインしてください。</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>送信中…</translation>
    </message>
</context>
<context>
    <name>halvoro::FeedbackWindowController</name>
    <message>
        <source>Send Feedback</source>
        <translation>フィードバックを送信</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryModel</name>
    <message>
        <source>Couldn&apos;t load your history.</source>
        <translation>履歴を読み込めませんでした。</translation>
    </message>
    <message>
        <source>Local storage is unavailable.</source>
        <translation>ローカルストレージを利用できません。</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryPaneView</name>
    <message>
        <source>Text not stored</source>
        <translation>テキスト未保存</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>エクスポート…</translation>
    </message>
    <message>
        <source>History</source>
        <translation>履歴</translation>
    </message>
    <message>
        <source>Search your dictations…</source>
        <translation>音声入力を検索…</translation>
    </message>
    <message>
        <source>Time filter</source>
        <translation>期間フィルター</translation>
    </message>
    <message>
        <source>Dictations</source>
        <translation>音声入力</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copy this dictation</source>
        <translation>この音声入力をコピー</translation>
    </message>
    <message>
        <source>No dictations match.</source>
        <translation>一致する音声入力はありません。</translation>
    </message>
    <message>
        <source>Search matches your stored transcript text only.</source>
        <translation>検索対象は、保存された文字起こしのテキストのみです。</translation>
    </message>
    <message>
        <source>All apps</source>
        <translation>すべてのアプリ</translation>
    </message>
    <message>
        <source>All languages</source>
        <translation>すべての言語</translation>
    </message>
    <message>
        <source>App filter</source>
        <translation>アプリフィルター</translation>
    </message>
    <message>
        <source>Language filter</source>
        <translation>言語フィルター</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>今週</translation>
    </message>
    <message numerus="yes">
        <source>%n dictations</source>
        <translation>
            <numerusform>音声入力 %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>%1% landed</source>
        <translation>挿入成功 %1%</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n 語</numerusform>
        </translation>
    </message>
    <message>
        <source>transcript history on</source>
        <translation>文字起こし履歴: オン</translation>
    </message>
    <message>
        <source>transcript history off</source>
        <translation>文字起こし履歴: オフ</translation>
    </message>
    <message>
        <source>Tab-separated text (*.tsv)</source>
        <translation>タブ区切りテキスト (*.tsv)</translation>
    </message>
    <message>
        <source>Plain text (*.txt)</source>
        <translation>プレーンテキスト (*.txt)</translation>
    </message>
    <message>
        <source>Couldn&apos;t write the export file.</source>
        <translation>エクスポートファイルを書き込めませんでした。</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryRowDelegate</name>
    <message>
        <source>Text not stored — transcript history was off for this session</source>
        <translation>テキスト未保存 — このセッションでは文字起こし履歴がオフでした</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n 語</numerusform>
        </translation>
    </message>
    <message>
        <source>✓ landed</source>
        <translation>✓ 挿入済み</translation>
    </message>
    <message>
        <source>⚠ not landed</source>
        <translation>⚠ 未挿入</translation>
    </message>
    <message>
        <source>Dictation text</source>
        <translation>音声入力のテキスト</translation>
    </message>
    <message>
        <source>Dictation details</source>
        <translation>音声入力の詳細</translation>
    </message>
</context>
<context>
    <name>halvoro::HomePaneView</name>
    <message>
        <source>Not enough data yet.</source>
        <translation>まだ十分なデータがありません。</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>おかえりなさい</translation>
    </message>
    <message>
        <source>Speak naturally, write perfectly.</source>
        <translation>自然に話して、完璧に書く。</translation>
    </message>
    <message>
        <source>Usage data is unavailable</source>
        <translation>使用状況データを利用できません</translation>
    </message>
    <message>
        <source>Local storage couldn&apos;t be opened, so dashboard stats can&apos;t be shown.</source>
        <translation>ローカルストレージを開けなかったため、ダッシュボードの統計を表示できません。</translation>
    </message>
    <message>
        <source>%1 this week · this device</source>
        <translation>今週 %1 · このデバイス</translation>
    </message>
    <message>
        <source>vs typing at %1 WPM</source>
        <translation>タイピング（%1 WPM）との比較</translation>
    </message>
    <message>
        <source>Injection reliability</source>
        <translation>挿入の成功率</translation>
    </message>
    <message>
        <source>sent successfully</source>
        <translation>正常に送信</translation>
    </message>
    <message>
        <source>Where you dictate</source>
        <translation>音声入力を使う場所</translation>
    </message>
    <message>
        <source>Language mix</source>
        <translation>言語の内訳</translation>
    </message>
</context>
<context>
    <name>halvoro::HotkeyTestContent</name>
    <message>
        <source>Test your %1 key</source>
        <translation>%1 キーをテスト</translation>
    </message>
    <message>
        <source>Give it a quick press to confirm it works — this is just a test, nothing is recorded.</source>
        <translation>軽く押して動作を確認してください。これはテストなので、何も録音されません。</translation>
    </message>
    <message>
        <source>This action doesn’t have a shortcut yet. Set one up to try it here.</source>
        <translation>この操作にはまだショートカットがありません。設定すると、ここで試せます。</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>ショートカットを設定</translation>
    </message>
    <message>
        <source>Your shortcut works!</source>
        <translation>ショートカットは正常に動作しています！</translation>
    </message>
    <message>
        <source>Press it now — waiting…</source>
        <translation>今すぐ押してください — 待機中…</translation>
    </message>
    <message>
        <source>Change these anytime in Settings → Shortcuts.</source>
        <translation>これらは「設定」→「ショートカット」でいつでも変更できます。</translation>
    </message>
</context>
<context>
    <name>halvoro::IndicatorButton</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完了</translation>
    </message>
</context>
<context>
    <name>halvoro::LanguageHintRow</name>
    <message>
        <source> language hint</source>
        <translation> の言語ヒント</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>選択済み</translation>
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
        <translation>アカウント</translation>
    </message>
</context>
<context>
    <name>halvoro::MicTestContent</name>
    <message>
        <source>Test your microphone</source>
        <translation>マイクをテスト</translation>
    </message>
    <message>
        <source>Say a few words. Do you see the bars move?</source>
        <translation>何か話してみてください。バーが動いていますか？</translation>
    </message>
    <message>
        <source>No, change microphone</source>
        <translation>いいえ、マイクを変更します</translation>
    </message>
    <message>
        <source>Pick your input device in your desktop’s sound settings, then come back.</source>
        <translation>デスクトップのサウンド設定で入力デバイスを選択してから、ここに戻ってください。</translation>
    </message>
</context>
<context>
    <name>halvoro::MiniToggle</name>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
</context>
<context>
    <name>halvoro::ModesShortcutsPanel</name>
    <message>
        <source>Modes &amp; shortcuts</source>
        <translation>モードとショートカット</translation>
    </message>
</context>
<context>
    <name>halvoro::PanePlaceholder</name>
    <message>
        <source>Coming in a later phase.</source>
        <translation>今後のリリースで対応予定です。</translation>
    </message>
</context>
<context>
    <name>halvoro::PermissionRow</name>
    <message>
        <source>Granted</source>
        <translation>許可済み</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>設定を開く</translation>
    </message>
</context>
<context>
    <name>halvoro::PermissionsContent</name>
    <message>
        <source>Grant three permissions</source>
        <translation>3 つの権限を許可</translation>
    </message>
    <message>
        <source>Halvoro needs these to hear you, detect your hotkey, and insert text. Grant them once.</source>
        <translation>Halvoro が音声を聞き取り、ホットキーを検出し、テキストを挿入するために必要です。許可は一度だけで済みます。</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>To hear you while you hold the hotkey. Audio is never recorded to disk.</source>
        <translation>ホットキーを押している間、音声を聞き取るために使用します。音声がディスクに保存されることはありません。</translation>
    </message>
    <message>
        <source>Keyboard access</source>
        <translation>キーボードへのアクセス</translation>
    </message>
    <message>
        <source>To detect the dictation hotkey globally. We only watch for that one key.</source>
        <translation>音声入力のホットキーをどのアプリでも検出するために使用します。監視するのはそのキーだけです。</translation>
    </message>
    <message>
        <source>Needs an X11 session</source>
        <translation>X11 セッションが必要です</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>アクセシビリティ</translation>
    </message>
    <message>
        <source>To insert the cleaned text at your cursor. No screen or keystroke logging.</source>
        <translation>整えたテキストをカーソル位置に挿入するために使用します。画面やキー入力を記録することはありません。</translation>
    </message>
    <message>
        <source>Accessibility couldn’t be turned on for this session. Turn it on in your desktop’s accessibility settings.</source>
        <translation>このセッションではアクセシビリティをオンにできませんでした。デスクトップのアクセシビリティ設定でオンにしてください。</translation>
    </message>
    <message>
        <source>Keyboard access is granted. Relaunch to finish enabling the hotkey.</source>
        <translation>キーボードへのアクセスが許可されました。ホットキーを有効にするには、再起動してください。</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <translation>再起動</translation>
    </message>
    <message>
        <source>Your privacy</source>
        <translation>プライバシーについて</translation>
    </message>
    <message>
        <source>No audio kept</source>
        <translation>音声は保存しません</translation>
    </message>
    <message>
        <source>Your voice is processed and discarded — never stored.</source>
        <translation>音声は処理後に破棄され、保存されることはありません。</translation>
    </message>
    <message>
        <source>Never trained on</source>
        <translation>学習には使用しません</translation>
    </message>
    <message>
        <source>Your dictation is never used to train models.</source>
        <translation>音声入力の内容がモデルの学習に使われることはありません。</translation>
    </message>
    <message>
        <source>On-device history</source>
        <translation>履歴はデバイス内に保存</translation>
    </message>
    <message>
        <source>Your history stays on this computer. Only you can see it.</source>
        <translation>履歴はこのコンピューターにのみ保存され、あなただけが閲覧できます。</translation>
    </message>
</context>
<context>
    <name>halvoro::PersonalizationContent</name>
    <message>
        <source>Personalization</source>
        <translation>パーソナライズ</translation>
    </message>
    <message>
        <source>%1 %2 of 100</source>
        <translation>%1 %2/100</translation>
    </message>
    <message>
        <source>How tailored Halvoro is to you</source>
        <translation>Halvoro があなたにどれだけ最適化されているか</translation>
    </message>
</context>
<context>
    <name>halvoro::PolishExplainerContent</name>
    <message>
        <source>Polish: speak rough, get polished writing</source>
        <translation>推敲：ラフに話して、洗練された文章に</translation>
    </message>
    <message>
        <source>An optional, off-by-default mode that rewrites what you say into clear, well-phrased prose — clearer words, fixed grammar, smoother sentences. Unlike plain Dictate (which stays faithful, word-for-word), Polish improves *how* it reads while keeping exactly *what* you meant.</source>
        <translation>オプションのモードで、デフォルトではオフです。話した内容を、明確で整った文章に書き換えます。言葉はより明確に、文法は正しく、文はより滑らかになります。一語一語忠実に書き起こす通常の音声入力とは異なり、推敲では伝えたい*内容*はそのままに、*読みやすさ*を高めます。</translation>
    </message>
    <message>
        <source>Make it yours</source>
        <translation>自分好みにカスタマイズ</translation>
    </message>
    <message>
        <source>Style Notes</source>
        <translation>スタイルメモ</translation>
    </message>
    <message>
        <source>The real lever. Free-text preferences — sentence length, voice, preferred spellings — that Polish can act on (it may change wording). Sent only with Polish and assistant edits, never with plain dictation.</source>
        <translation>最も効果的な設定です。文の長さ、文体、好みの表記など、推敲に反映される自由記述の設定です（言い回しが変わる場合があります）。推敲とアシスタントによる編集の際にのみ送信され、通常の音声入力では送信されません。</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>トーン</translation>
    </message>
    <message>
        <source>A lighter touch: formal / neutral / casual adjusts only contractions and punctuation, not word choice. (Plain dictation uses it too.)</source>
        <translation>より控えめな調整です。フォーマル／ニュートラル／カジュアルの設定は、短縮形と句読点のみを調整し、語の選択は変更しません。（通常の音声入力にも適用されます。）</translation>
    </message>
    <message>
        <source>Turn it on when you want it</source>
        <translation>必要なときにオンに</translation>
    </message>
    <message>
        <source>Enable “Polished phrasing” and write your Style Notes in Writing &amp; Style. If you’ll use it often, add a dedicated Polish shortcut in Settings → Shortcuts.</source>
        <translation>「文章とスタイル」で「洗練された表現」を有効にし、スタイルメモを記入します。頻繁に使う場合は、「設定」→「ショートカット」で推敲専用のショートカットを追加してください。</translation>
    </message>
    <message>
        <source>Open Writing &amp; Style</source>
        <translation>「文章とスタイル」を開く</translation>
    </message>
</context>
<context>
    <name>halvoro::PracticeContent</name>
    <message>
        <source>Try dictating</source>
        <translation>音声入力を試す</translation>
    </message>
    <message>
        <source>Try translating</source>
        <translation>翻訳を試す</translation>
    </message>
    <message>
        <source>Try asking</source>
        <translation>質問を試す</translation>
    </message>
    <message>
        <source>Try polishing</source>
        <translation>推敲を試す</translation>
    </message>
    <message>
        <source>Speak naturally — Halvoro removes filler, applies your corrections, and keeps every language exactly as you said it.</source>
        <translation>自然に話してください。Halvoro がフィラーを取り除き、修正内容を反映し、どの言語も話したとおりに残します。</translation>
    </message>
    <message>
        <source>Speak in any language; Halvoro inserts a clean translation in the target language you choose below.</source>
        <translation>どの言語で話しても、下で選択した言語への自然な翻訳を Halvoro が挿入します。</translation>
    </message>
    <message>
        <source>Press your shortcut anywhere, anytime — no cursor needed — and get a quick answer.</source>
        <translation>いつでもどこでもショートカットを押すだけで、すぐに回答が得られます。カーソルは必要ありません。</translation>
    </message>
    <message>
        <source>Say a rough, casual line and compare the preview — Halvoro rewrites it into clear, well-phrased prose that still means exactly what you said.</source>
        <translation>ラフでくだけた一文を話して、プレビューと比べてみてください。Halvoro が、意味はそのままに、明確で整った文章に書き換えます。</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>選択…</translation>
    </message>
    <message>
        <source>Translate into</source>
        <translation>翻訳先</translation>
    </message>
    <message>
        <source>Read in</source>
        <translation>読み上げる言語</translation>
    </message>
    <message>
        <source>This action doesn’t have a shortcut yet. Set one up to try it here.</source>
        <translation>この操作にはまだショートカットがありません。設定すると、ここで試せます。</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>ショートカットを設定</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>実際に試すには、メインウィンドウからサインインしてください。</translation>
    </message>
    <message>
        <source>Choose a language above, then press your shortcut to try it.</source>
        <translation>上で言語を選択してから、ショートカットを押して試してください。</translation>
    </message>
    <message>
        <source>Press your shortcut and say this in any language:</source>
        <translation>ショートカットを押して、任意の言語で次のように話してください：</translation>
    </message>
    <message>
        <source>Press your shortcut and read this aloud:</source>
        <translation>ショートカットを押して、次の文を読み上げてください：</translation>
    </message>
    <message>
        <source>Change shortcut</source>
        <translation>ショートカットを変更</translation>
    </message>
    <message>
        <source>Ask anything</source>
        <translation>何でも質問</translation>
    </message>
</context>
<context>
    <name>halvoro::PracticePreviewPanel</name>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Your result will appear here.</source>
        <translation>結果はここに表示されます。</translation>
    </message>
    <message>
        <source>Cleaning that up…</source>
        <translation>整えています…</translation>
    </message>
    <message>
        <source>You said</source>
        <translation>あなたの発話</translation>
    </message>
    <message>
        <source>Halvoro wrote</source>
        <translation>Halvoro の出力</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>回答</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>聞き取り中…</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>処理中…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
</context>
<context>
    <name>halvoro::PrivacySettingsView</name>
    <message>
        <source>On-device history</source>
        <translation>履歴はデバイス内に保存</translation>
    </message>
    <message>
        <source>Keep transcript history</source>
        <translation>文字起こし履歴を保存</translation>
    </message>
    <message>
        <source>local only — powers History &amp; suggestions</source>
        <translation>ローカルのみ — 履歴と候補に使用</translation>
    </message>
    <message>
        <source>Off by default (ADR-004). When off, the local log keeps only metadata (app, language, success) and correction capture stores nothing. Audio is never stored. Nothing is uploaded.</source>
        <translation>デフォルトではオフです（ADR-004）。オフの場合、ローカルログにはメタデータ（アプリ、言語、成否）のみが保存され、修正内容は記録されません。音声が保存されることはなく、何もアップロードされません。</translation>
    </message>
    <message>
        <source>Clear on-device data</source>
        <translation>デバイス上のデータを消去</translation>
    </message>
    <message>
        <source>Removes the local dictation log and captured corrections now. Your personal dictionary is kept; history older than 90 days clears automatically.</source>
        <translation>ローカルの音声入力ログと記録された修正内容を今すぐ削除します。個人辞書は保持されます。90 日より前の履歴は自動的に消去されます。</translation>
    </message>
    <message>
        <source>Clear history &amp; data…</source>
        <translation>履歴とデータを消去…</translation>
    </message>
    <message>
        <source>Privacy &amp; Data</source>
        <translation>プライバシーとデータ</translation>
    </message>
    <message>
        <source>You&apos;re in control; we keep as little as possible.</source>
        <translation>管理するのはあなたです。保存するデータは最小限にとどめます。</translation>
    </message>
    <message>
        <source>Clear on-device dictation history and corrections?</source>
        <translation>デバイス上の音声入力履歴と修正内容を消去しますか？</translation>
    </message>
    <message>
        <source>This can&apos;t be undone. Your personal dictionary is not affected.</source>
        <translation>この操作は取り消せません。個人辞書には影響しません。</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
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
        <translation>選択した内容について質問</translation>
    </message>
    <message>
        <source>Rewrite what you select</source>
        <translation>選択した内容を書き換え</translation>
    </message>
    <message>
        <source>Hit a word you don&apos;t know? Select it, press your Ask shortcut, and ask about it — Halvoro explains it without touching your text. Try the highlighted term:</source>
        <translation>知らない単語がありましたか？選択して質問のショートカットを押し、質問してください。Halvoro がテキストを変更せずに説明します。ハイライトされた用語で試してみましょう：</translation>
    </message>
    <message>
        <source>Select text anywhere, press your Ask shortcut, and say how to change it — Halvoro replaces it with the rewrite. Try it on this draft:</source>
        <translation>どこでもテキストを選択して質問のショートカットを押し、どう変更するかを話してください。Halvoro が書き換えた文章に置き換えます。この下書きで試してみましょう：</translation>
    </message>
    <message>
        <source>Ask in</source>
        <translation>質問する言語</translation>
    </message>
    <message>
        <source>This needs your Ask shortcut. Set one up to try it here.</source>
        <translation>質問のショートカットが必要です。設定すると、ここで試せます。</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>ショートカットを設定</translation>
    </message>
    <message>
        <source>Select “%1” above, press your shortcut, and ask:</source>
        <translation>上の「%1」を選択し、ショートカットを押して、次のように質問してください：</translation>
    </message>
    <message>
        <source>Select the draft above, press your shortcut, and say:</source>
        <translation>上の下書きを選択し、ショートカットを押して、次のように話してください：</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>実際に試すには、メインウィンドウからサインインしてください。</translation>
    </message>
</context>
<context>
    <name>halvoro::SettingsModel</name>
    <message>
        <source>Local storage is unavailable.</source>
        <translation>ローカルストレージを利用できません。</translation>
    </message>
    <message>
        <source>Keep at least one language selected.</source>
        <translation>少なくとも 1 つの言語を選択してください。</translation>
    </message>
    <message>
        <source>Enter a language code (e.g. tl).</source>
        <translation>言語コードを入力してください（例：tl）。</translation>
    </message>
    <message>
        <source>“%1” isn’t a valid language code (try en, zh, or pt-BR).</source>
        <translation>「%1」は有効な言語コードではありません（en、zh、pt-BR などを入力してください）。</translation>
    </message>
    <message>
        <source>Already in the list.</source>
        <translation>すでにリストにあります。</translation>
    </message>
    <message>
        <source>Style notes are %1 characters — the limit is %2. Trim them and press Apply again; nothing was saved.</source>
        <translation>スタイルメモが %1 文字あります（上限は %2 文字）。短くしてから、もう一度「適用」を押してください。変更は保存されていません。</translation>
    </message>
    <message>
        <source>Enter the app&apos;s ID (e.g. org.gnome.Evolution).</source>
        <translation>アプリの ID を入力してください（例：org.gnome.Evolution）。</translation>
    </message>
    <message>
        <source>An app ID can&apos;t contain spaces.</source>
        <translation>アプリ ID にスペースは使用できません。</translation>
    </message>
    <message>
        <source>Choose formal, neutral, or casual for the app override.</source>
        <translation>アプリ別の設定には、フォーマル、ニュートラル、カジュアルのいずれかを選択してください。</translation>
    </message>
    <message>
        <source>No sound settings program was found. Choose an input device in your desktop&apos;s sound settings.</source>
        <translation>サウンド設定のプログラムが見つかりませんでした。デスクトップのサウンド設定で入力デバイスを選択してください。</translation>
    </message>
    <message>
        <source>Accessibility couldn&apos;t be turned on. Turn on assistive technologies in your desktop&apos;s accessibility settings, then press Re-check.</source>
        <translation>アクセシビリティをオンにできませんでした。デスクトップのアクセシビリティ設定で支援技術をオンにしてから、「再確認」を押してください。</translation>
    </message>
    <message>
        <source>Listening to keys needs an X11 session. Sign in to an X11 session to use the shortcuts.</source>
        <translation>キー入力の検出には X11 セッションが必要です。ショートカットを使うには、X11 セッションにログインしてください。</translation>
    </message>
    <message>
        <source>Cleared on-device dictation history and corrections.</source>
        <translation>デバイス上の音声入力履歴と修正内容を消去しました。</translation>
    </message>
    <message>
        <source>Couldn&apos;t clear stored data.</source>
        <translation>保存されたデータを消去できませんでした。</translation>
    </message>
    <message>
        <source>Enter the word or phrase as it&apos;s heard.</source>
        <translation>聞こえたとおりの単語やフレーズを入力してください。</translation>
    </message>
    <message>
        <source>Enter the correct spelling to use.</source>
        <translation>使用する正しい表記を入力してください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t load the dictionary.</source>
        <translation>辞書を読み込めませんでした。</translation>
    </message>
    <message>
        <source>“%1” is already in your dictionary.</source>
        <translation>「%1」はすでに辞書に登録されています。</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the term.</source>
        <translation>用語を保存できませんでした。</translation>
    </message>
    <message>
        <source>Another term already uses that wording.</source>
        <translation>同じ表記の用語がすでにあります。</translation>
    </message>
    <message>
        <source>That term no longer exists.</source>
        <translation>その用語はもう存在しません。</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the changes.</source>
        <translation>変更を保存できませんでした。</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete the term.</source>
        <translation>用語を削除できませんでした。</translation>
    </message>
    <message>
        <source>Couldn&apos;t load suggestions.</source>
        <translation>候補を読み込めませんでした。</translation>
    </message>
    <message>
        <source>skipped %1 duplicate</source>
        <translation>重複 %1 件をスキップ</translation>
    </message>
    <message>
        <source>skipped %1 duplicates</source>
        <translation>重複 %1 件をスキップ</translation>
    </message>
    <message>
        <source>Imported %1 term</source>
        <translation>%1 件の用語をインポート</translation>
    </message>
    <message>
        <source>Imported %1 terms</source>
        <translation>%1 件の用語をインポート</translation>
    </message>
    <message>
        <source>%1, %2.</source>
        <translation>%1、%2。</translation>
    </message>
    <message>
        <source>Imported %1, %2; %3 couldn&apos;t be saved (storage error).</source>
        <translation>%1 件をインポート、%2。%3 件を保存できませんでした（ストレージエラー）。</translation>
    </message>
</context>
<context>
    <name>halvoro::ShortcutsPaneView</name>
    <message>
        <source>Clean dictation at your cursor</source>
        <translation>整った文章をカーソル位置に入力</translation>
    </message>
    <message>
        <source>Dictate and translate in one step</source>
        <translation>音声入力と翻訳をワンステップで</translation>
    </message>
    <message>
        <source>Ask, or edit your selection</source>
        <translation>質問、または選択範囲を編集</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>洗練された表現</translation>
    </message>
    <message>
        <source>Activation</source>
        <translation>起動方法</translation>
    </message>
    <message>
        <source>Tap to start, tap to stop</source>
        <translation>タップで開始、タップで停止</translation>
    </message>
    <message>
        <source>Hold to talk</source>
        <translation>長押しで話す</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>Each action gets its own key. Duplicate keys are blocked.</source>
        <translation>操作ごとに個別のキーを割り当てます。同じキーを重複して割り当てることはできません。</translation>
    </message>
    <message>
        <source>No shortcuts yet — add one below.</source>
        <translation>ショートカットはまだありません。下から追加してください。</translation>
    </message>
    <message>
        <source>Add a shortcut</source>
        <translation>ショートカットを追加</translation>
    </message>
    <message>
        <source>Add a second binding for an action to give it more than one key.</source>
        <translation>1 つの操作に複数のキーを使うには、2 つ目の割り当てを追加します。</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>Independent, rebindable hotkeys — tap to start, tap to stop.</source>
        <translation>個別に割り当てを変更できるホットキー — タップで開始、タップで停止。</translation>
    </message>
    <message>
        <source>%1 key</source>
        <translation>%1 のキー</translation>
    </message>
    <message>
        <source>%1 on</source>
        <translation>%1 オン</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>%1 on Home</source>
        <translation>%1 をホームに表示</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>Remove this shortcut</source>
        <translation>このショートカットを削除</translation>
    </message>
    <message>
        <source>Remove the %1 shortcut on %2</source>
        <translation>%2 の %1 ショートカットを削除</translation>
    </message>
    <message>
        <source>How a shortcut press behaves. Right Alt is recommended for tap-to-toggle.</source>
        <translation>ショートカットを押したときの動作です。「タップで切替」には右 Alt をおすすめします。</translation>
    </message>
    <message>
        <source>Add a shortcut for %1</source>
        <translation>%1 のショートカットを追加</translation>
    </message>
</context>
<context>
    <name>halvoro::ShowcaseContent</name>
    <message>
        <source>Filler words, gone</source>
        <translation>フィラーを自動で削除</translation>
    </message>
    <message>
        <source>Lists, formatted for you</source>
        <translation>リストも自動で整形</translation>
    </message>
    <message>
        <source>Read it with the “um”s and “嗯”s — Halvoro drops the filler automatically.</source>
        <translation>「um」や「嗯」を入れたまま読んでみてください。Halvoro がフィラーを自動的に取り除きます。</translation>
    </message>
    <message>
        <source>This needs your Dictate shortcut. Set one up to try it here.</source>
        <translation>音声入力のショートカットが必要です。設定すると、ここで試せます。</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>ショートカットを設定</translation>
    </message>
    <message>
        <source>Press your shortcut and read this aloud:</source>
        <translation>ショートカットを押して、次の文を読み上げてください：</translation>
    </message>
    <message>
        <source>Change shortcut</source>
        <translation>ショートカットを変更</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>実際に試すには、メインウィンドウからサインインしてください。</translation>
    </message>
    <message>
        <source>Say “first… second… third…” and watch Halvoro lay it out as a numbered list.</source>
        <translation>「first… second… third…」と話すと、Halvoro が番号付きリストに整えます。</translation>
    </message>
</context>
<context>
    <name>halvoro::SidebarView</name>
    <message>
        <source>Account</source>
        <translation>アカウント</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>サインインしていません</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>History</source>
        <translation>履歴</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>辞書</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>Voice &amp; Language</source>
        <translation>音声と言語</translation>
    </message>
    <message>
        <source>Writing &amp; Style</source>
        <translation>文章とスタイル</translation>
    </message>
    <message>
        <source>Assistant</source>
        <translation>アシスタント</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外観</translation>
    </message>
    <message>
        <source>Privacy &amp; Data</source>
        <translation>プライバシーとデータ</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Help &amp; About</source>
        <translation>ヘルプと情報</translation>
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
        <translation>Google で続ける</translation>
    </message>
    <message>
        <source>or</source>
        <translation>または</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>123456</source>
        <translation>123456</translation>
    </message>
    <message>
        <source>New password (8+ characters)</source>
        <translation>新しいパスワード（8 文字以上）</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>サインイン</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>コードを再送信</translation>
    </message>
    <message>
        <source>Use a different email</source>
        <translation>別のメールアドレスを使用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>アカウントを作成</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>パスワードをお忘れですか？</translation>
    </message>
    <message>
        <source>Already have an account? Sign in</source>
        <translation>アカウントをお持ちですか？サインイン</translation>
    </message>
    <message>
        <source>Back to sign in</source>
        <translation>サインインに戻る</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>おかえりなさい</translation>
    </message>
    <message>
        <source>Sign in to keep dictating.</source>
        <translation>音声入力を続けるにはサインインしてください。</translation>
    </message>
    <message>
        <source>Create your account</source>
        <translation>アカウントを作成</translation>
    </message>
    <message>
        <source>Your voice, perfectly written.</source>
        <translation>あなたの声を、完璧な文章に。</translation>
    </message>
    <message>
        <source>Check your email</source>
        <translation>メールを確認してください</translation>
    </message>
    <message>
        <source>Enter the 6-digit code we sent you.</source>
        <translation>お送りした 6 桁のコードを入力してください。</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Reset your password</source>
        <translation>パスワードをリセット</translation>
    </message>
    <message>
        <source>We&apos;ll email you a 6-digit reset code.</source>
        <translation>6 桁のリセットコードをメールでお送りします。</translation>
    </message>
    <message>
        <source>Send reset code</source>
        <translation>リセットコードを送信</translation>
    </message>
    <message>
        <source>Set a new password</source>
        <translation>新しいパスワードを設定</translation>
    </message>
    <message>
        <source>Enter the code we sent and a new password.</source>
        <translation>お送りしたコードと新しいパスワードを入力してください。</translation>
    </message>
    <message>
        <source>Set new password</source>
        <translation>新しいパスワードを設定</translation>
    </message>
    <message>
        <source>Password (8+ characters)</source>
        <translation>パスワード（8 文字以上）</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>メールアドレス</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>確認コード</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>新しいパスワード</translation>
    </message>
</context>
<context>
    <name>halvoro::Spinner</name>
    <message>
        <source>In progress</source>
        <translation>処理中</translation>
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
        <translation>Halvoro を開く</translation>
    </message>
    <message>
        <source>Sign In…</source>
        <translation>サインイン…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>アップデートを確認…</translation>
    </message>
    <message>
        <source>Welcome Guide…</source>
        <translation>ようこそガイド…</translation>
    </message>
    <message>
        <source>Send Feedback…</source>
        <translation>フィードバックを送信…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Sign Out (%1)</source>
        <translation>サインアウト（%1）</translation>
    </message>
</context>
<context>
    <name>halvoro::StatusPill</name>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
</context>
<context>
    <name>halvoro::StyleSettingsView</name>
    <message>
        <source>Remove tone override for %1</source>
        <translation>%1 のトーン設定を削除</translation>
    </message>
    <message>
        <source>Remove this override</source>
        <translation>この設定を削除</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Writing &amp; Style</source>
        <translation>文章とスタイル</translation>
    </message>
    <message>
        <source>Optional generative touches — off by default; they never alter the faithful path.</source>
        <translation>オプションの生成機能です。デフォルトではオフで、忠実な書き起こしには影響しません。</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>洗練された表現</translation>
    </message>
    <message>
        <source>non-faithful — rewrites for clarity</source>
        <translation>非忠実 — 明確さを重視して書き換え</translation>
    </message>
    <message>
        <source>Rewrites your words for clarity — output is no longer word-for-word what you said. While translation is on, translation applies instead.</source>
        <translation>明確になるように言葉を書き換えます。出力は話した内容と一語一語同じにはなりません。翻訳がオンの間は、代わりに翻訳が適用されます。</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>トーン</translation>
    </message>
    <message>
        <source>Contractions and punctuation only — never word choice.</source>
        <translation>短縮形と句読点のみを調整し、語の選択は変更しません。</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Global tone</source>
        <translation>全体のトーン</translation>
    </message>
    <message>
        <source>Per-app tone</source>
        <translation>アプリ別のトーン</translation>
    </message>
    <message>
        <source>No per-app overrides. Add one below — it wins over the global tone.</source>
        <translation>アプリ別の設定はありません。下から追加すると、全体のトーンより優先されます。</translation>
    </message>
    <message>
        <source>App ID (e.g. org.mozilla.Thunderbird)</source>
        <translation>アプリ ID（例：org.mozilla.Thunderbird）</translation>
    </message>
    <message>
        <source>App ID</source>
        <translation>アプリ ID</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Style notes</source>
        <translation>スタイルメモ</translation>
    </message>
    <message>
        <source>Sent only with polished phrasing and assistant edits — never with plain dictation.</source>
        <translation>洗練された表現とアシスタントによる編集の際にのみ送信され、通常の音声入力では送信されません。</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Translation target</source>
        <translation>翻訳先</translation>
    </message>
    <message>
        <source>Translate dictation into</source>
        <translation>音声入力の翻訳先</translation>
    </message>
    <message>
        <source>for the Translate shortcut</source>
        <translation>翻訳ショートカット用</translation>
    </message>
    <message>
        <source>Off by default. When set, the Translate shortcut cleans and translates into this language via the assistant service — instead of the faithful word-for-word path.</source>
        <translation>デフォルトではオフです。設定すると、翻訳ショートカットは一語一語忠実に書き起こす代わりに、アシスタントサービスを使ってテキストを整え、この言語に翻訳します。</translation>
    </message>
    <message>
        <source>Chinese output script</source>
        <translation>中国語の出力文字</translation>
    </message>
    <message>
        <source>Output glyphs, not vocabulary (ADR-010).</source>
        <translation>変換するのは字形のみで、語彙は変えません（ADR-010）。</translation>
    </message>
    <message>
        <source>Simplified 简体</source>
        <translation>簡体字 简体</translation>
    </message>
    <message>
        <source>Traditional 繁體</source>
        <translation>繁体字 繁體</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>A glyph-only conversion after cleanup — your words and any non-Chinese text are unchanged.</source>
        <translation>整形後に字形のみを変換します。言葉や中国語以外のテキストは変更されません。</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 文字</translation>
    </message>
    <message>
        <source>Tone for a new app</source>
        <translation>追加するアプリのトーン</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionController</name>
    <message>
        <source>Add to dictionary?</source>
        <translation>辞書に追加しますか？</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionRowDelegate</name>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>heard as “%1” · corrected %2×</source>
        <translation>「%1」と認識 · %2 回修正</translation>
    </message>
    <message>
        <source>Suggested spelling</source>
        <translation>候補の表記</translation>
    </message>
    <message>
        <source>Suggestion details</source>
        <translation>候補の詳細</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionView</name>
    <message>
        <source>Add to dictionary?</source>
        <translation>辞書に追加しますか？</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>後で</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
</context>
<context>
    <name>halvoro::SummaryContent</name>
    <message>
        <source>Speak, don’t type</source>
        <translation>タイプせずに、話そう</translation>
    </message>
    <message>
        <source>You’re all set. Press a shortcut in any app and start talking.</source>
        <translation>準備が整いました。どのアプリでもショートカットを押して、話しはじめましょう。</translation>
    </message>
    <message>
        <source>Change these anytime in Settings → Shortcuts.</source>
        <translation>これらは「設定」→「ショートカット」でいつでも変更できます。</translation>
    </message>
</context>
<context>
    <name>halvoro::TermRowDelegate</name>
    <message>
        <source>sounds like “%1”</source>
        <translation>読み:「%1」</translation>
    </message>
    <message>
        <source>suggested</source>
        <translation>候補</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>手動</translation>
    </message>
    <message>
        <source>Term</source>
        <translation>用語</translation>
    </message>
    <message>
        <source>Sounds like</source>
        <translation>読み</translation>
    </message>
</context>
<context>
    <name>halvoro::VoiceLanguageSettingsView</name>
    <message>
        <source>Voice &amp; Language</source>
        <translation>音声と言語</translation>
    </message>
    <message>
        <source>The languages you dictate in, and the permissions Halvoro needs.</source>
        <translation>音声入力に使う言語と、Halvoro に必要な権限。</translation>
    </message>
    <message>
        <source>Spoken languages</source>
        <translation>話す言語</translation>
    </message>
    <message>
        <source>ASR hints — the languages you dictate in. Changes apply from the next dictation.</source>
        <translation>音声認識のヒント — 音声入力に使う言語です。変更は次回の音声入力から適用されます。</translation>
    </message>
    <message>
        <source>Filter languages</source>
        <translation>言語を絞り込む</translation>
    </message>
    <message>
        <source>No matches — use the Other field below for codes not listed.</source>
        <translation>一致する言語がありません。一覧にないコードは、下の「その他」欄に入力してください。</translation>
    </message>
    <message>
        <source>Other — code (e.g. gd)</source>
        <translation>その他 — コード（例：gd）</translation>
    </message>
    <message>
        <source>Other language code</source>
        <translation>その他の言語コード</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>権限</translation>
    </message>
    <message>
        <source>Halvoro needs all three to dictate.</source>
        <translation>Halvoro で音声入力するには、3 つすべてが必要です。</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>Open your desktop&apos;s sound settings</source>
        <translation>デスクトップのサウンド設定を開く</translation>
    </message>
    <message>
        <source>Keyboard access</source>
        <translation>キーボードへのアクセス</translation>
    </message>
    <message>
        <source>Needs an X11 session</source>
        <translation>X11 セッションが必要です</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>アクセシビリティ</translation>
    </message>
    <message>
        <source>Re-check</source>
        <translation>再確認</translation>
    </message>
    <message>
        <source>Selected: </source>
        <translation>選択中: </translation>
    </message>
    <message>
        <source>Selected languages: </source>
        <translation>選択中の言語: </translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughPermissionRow</name>
    <message>
        <source>Granted</source>
        <translation>許可済み</translation>
    </message>
    <message>
        <source>Grant</source>
        <translation>許可</translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughView</name>
    <message>
        <source>Skip</source>
        <translation>スキップ</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughWindow</name>
    <message>
        <source>Welcome to Halvoro</source>
        <translation>Halvoro へようこそ</translation>
    </message>
</context>
<context>
    <name>halvoro::WelcomeContent</name>
    <message>
        <source>Welcome to Halvoro</source>
        <translation>Halvoro へようこそ</translation>
    </message>
    <message>
        <source>Dictate</source>
        <translation>音声入力</translation>
    </message>
    <message>
        <source>Speak naturally — Halvoro cleans up the filler and punctuation.</source>
        <translation>自然に話すだけで、Halvoro がフィラーを取り除き、句読点を整えます。</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>翻訳</translation>
    </message>
    <message>
        <source>Say it in one language, insert it in another.</source>
        <translation>ある言語で話して、別の言語で入力。</translation>
    </message>
    <message>
        <source>Ask &amp; Polish</source>
        <translation>質問と推敲</translation>
    </message>
    <message>
        <source>Get quick answers or rewrite what you wrote, by voice.</source>
        <translation>声だけで、すばやく回答を得たり、書いた文章を書き換えたりできます。</translation>
    </message>
</context>
</TS>
