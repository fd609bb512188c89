<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans">
<context>
    <name>ASR</name>
    <message>
        <source>Couldn&apos;t reach the dictation service.</source>
        <translation>无法连接到听写服务。</translation>
    </message>
    <message>
        <source>Dictation stream interrupted.</source>
        <translation>听写数据流中断。</translation>
    </message>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>会话已过期，请重新登录。</translation>
    </message>
</context>
<context>
    <name>ActionLooks</name>
    <message>
        <source>Clean dictation at your cursor</source>
        <translation>在光标处输入整洁的听写文本</translation>
    </message>
    <message>
        <source>Dictate and translate in one step</source>
        <translation>一步完成听写和翻译</translation>
    </message>
    <message>
        <source>Ask, or edit your selection</source>
        <translation>提问，或编辑所选内容</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>润色措辞</translation>
    </message>
</context>
<context>
    <name>AssistClient</name>
    <message>
        <source>The assistant produced an unreadable response. Please try again.</source>
        <translation>助手返回的回复无法读取，请重试。</translation>
    </message>
    <message>
        <source>The assistant took too long. Please try again.</source>
        <translation>助手响应超时，请重试。</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the assistant service.</source>
        <translation>无法连接到助手服务。</translation>
    </message>
    <message>
        <source>The assistant had a problem. Please try again.</source>
        <translation>助手出现问题，请重试。</translation>
    </message>
    <message>
        <source>The assistant ended unexpectedly. Please try again.</source>
        <translation>助手意外中止，请重试。</translation>
    </message>
</context>
<context>
    <name>AudioCaptureEngine</name>
    <message>
        <source>Microphone access is off. Allow Halvoro to use the microphone in your desktop&apos;s sound or privacy settings.</source>
        <translation>麦克风访问权限已关闭。请在桌面的声音或隐私设置中允许 Halvoro 使用麦克风。</translation>
    </message>
    <message>
        <source>Couldn&apos;t start the microphone.</source>
        <translation>无法启动麦克风。</translation>
    </message>
    <message>
        <source>The microphone changed and capture couldn&apos;t resume. Try dictating again.</source>
        <translation>麦克风已更换，录音无法恢复。请重新听写。</translation>
    </message>
</context>
<context>
    <name>AuthErrorMapper</name>
    <message>
        <source>Too many attempts. Please wait a moment and try again.</source>
        <translation>尝试次数过多，请稍候再试。</translation>
    </message>
    <message>
        <source>Confirm your email — enter the 6-digit code we sent you.</source>
        <translation>请确认你的电子邮件地址：输入我们发送给你的 6 位验证码。</translation>
    </message>
    <message>
        <source>Incorrect email or password.</source>
        <translation>电子邮件地址或密码不正确。</translation>
    </message>
    <message>
        <source>That code is incorrect or expired. Request a new one.</source>
        <translation>验证码错误或已过期，请重新获取。</translation>
    </message>
    <message>
        <source>Choose a stronger password — avoid short, common, or previously-leaked ones.</source>
        <translation>请选择更安全的密码，避免使用过短、常见或曾经泄露的密码。</translation>
    </message>
    <message>
        <source>An account with this email already exists. Sign in instead.</source>
        <translation>使用此电子邮件地址的账户已存在，请直接登录。</translation>
    </message>
    <message>
        <source>Your new password must be different from your old one.</source>
        <translation>新密码不能与旧密码相同。</translation>
    </message>
    <message>
        <source>Couldn&apos;t complete that. Please try again.</source>
        <translation>无法完成该操作，请重试。</translation>
    </message>
</context>
<context>
    <name>CappedAnswer</name>
    <message>
        <source>The result was too long, so nothing was inserted.</source>
        <translation>结果太长，因此未插入任何内容。</translation>
    </message>
</context>
<context>
    <name>CleanupClient</name>
    <message>
        <source>Cleanup took too long. Please try again.</source>
        <translation>文本整理超时，请重试。</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the cleanup service.</source>
        <translation>无法连接到文本整理服务。</translation>
    </message>
    <message>
        <source>The cleanup service had a problem. Please try again.</source>
        <translation>文本整理服务出现问题，请重试。</translation>
    </message>
    <message>
        <source>Cleanup produced an unreadable response. Please try again.</source>
        <translation>文本整理返回了无法读取的响应，请重试。</translation>
    </message>
    <message>
        <source>Cleanup ended unexpectedly. Please try again.</source>
        <translation>文本整理意外中止，请重试。</translation>
    </message>
</context>
<context>
    <name>DictationSession</name>
    <message>
        <source>Cleanup is unavailable. Please relaunch.</source>
        <translation>整理功能不可用。请重新启动。</translation>
    </message>
    <message>
        <source>The assistant is unavailable. Please relaunch.</source>
        <translation>助手不可用。请重新启动。</translation>
    </message>
    <message>
        <source>Nothing to insert.</source>
        <translation>没有可插入的内容。</translation>
    </message>
    <message>
        <source>The assistant had nothing to say.</source>
        <translation>助手没有给出回答。</translation>
    </message>
    <message>
        <source>Keyboard access is required</source>
        <translation>需要键盘访问权限</translation>
    </message>
    <message>
        <source>Halvoro needs keyboard access to detect your shortcuts. They work in an X11 session.</source>
        <translation>Halvoro 需要键盘访问权限才能检测你的快捷键。快捷键在 X11 会话中可用。</translation>
    </message>
    <message>
        <source>Your shortcuts couldn&apos;t start. Please relaunch Halvoro.</source>
        <translation>无法启动快捷键。请重新启动 Halvoro。</translation>
    </message>
    <message>
        <source>Sign in to dictate</source>
        <translation>登录后即可听写</translation>
    </message>
    <message>
        <source>Shortcut ignored: answer the Halvoro window first.</source>
        <translation>已忽略快捷键：请先回应 Halvoro 窗口。</translation>
    </message>
    <message>
        <source>Recognition took too long. Please try again.</source>
        <translation>识别耗时过长。请重试。</translation>
    </message>
    <message>
        <source>Microphone access is required</source>
        <translation>需要麦克风访问权限</translation>
    </message>
    <message>
        <source>Halvoro needs the microphone to capture your speech.</source>
        <translation>Halvoro 需要使用麦克风来采集你的语音。</translation>
    </message>
    <message>
        <source>Permission lost. Open Halvoro&apos;s Settings to re-enable it.</source>
        <translation>权限已丢失。请打开 Halvoro 的设置重新启用。</translation>
    </message>
    <message>
        <source>Injection is unavailable. Please relaunch.</source>
        <translation>无法插入文本。请重新启动。</translation>
    </message>
    <message>
        <source>Couldn&apos;t verify the text landed here.</source>
        <translation>无法确认文本已输入到这里。</translation>
    </message>
    <message>
        <source>Accessibility access is required</source>
        <translation>需要辅助功能权限</translation>
    </message>
    <message>
        <source>Halvoro needs Accessibility to insert the cleaned text at your cursor.</source>
        <translation>Halvoro 需要辅助功能权限，才能在光标处插入整理后的文本。</translation>
    </message>
    <message>
        <source>Set a translation language in Voice &amp; Language settings first.</source>
        <translation>请先在“语音与语言”设置中选择翻译语言。</translation>
    </message>
    <message>
        <source>Didn&apos;t catch a command — try again.</source>
        <translation>没有听清指令，请重试。</translation>
    </message>
</context>
<context>
    <name>DictionaryExporter</name>
    <message>
        <source>Couldn&apos;t read that file.</source>
        <translation>无法读取该文件。</translation>
    </message>
</context>
<context>
    <name>FeedbackClient</name>
    <message>
        <source>Couldn&apos;t reach the service.</source>
        <translation>无法连接到服务。</translation>
    </message>
    <message>
        <source>Couldn&apos;t send feedback.</source>
        <translation>无法发送反馈。</translation>
    </message>
    <message>
        <source>Feedback is unavailable right now.</source>
        <translation>反馈功能暂时不可用。</translation>
    </message>
</context>
<context>
    <name>Halvoro</name>
    <message>
        <source>Correction sync is off.</source>
        <translation>更正同步已关闭。</translation>
    </message>
    <message>
        <source>Any time</source>
        <translation>任意时间</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>最近 7 天</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>最近 30 天</translation>
    </message>
    <message>
        <source> is already used by another shortcut. </source>
        <translation> 已被其他快捷键占用。 </translation>
    </message>
    <message>
        <source>Choose a different key.</source>
        <translation>请选择其他按键。</translation>
    </message>
    <message>
        <source>Dictation</source>
        <translation>听写</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>翻译</translation>
    </message>
    <message>
        <source>Translate → </source>
        <translation>翻译 → </translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>提问</translation>
    </message>
    <message>
        <source>Polishing…</source>
        <translation>正在润色…</translation>
    </message>
    <message>
        <source>Dictate</source>
        <translation>听写</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>润色</translation>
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
        <translation>按住说话</translation>
    </message>
    <message>
        <source>Tap to toggle</source>
        <translation>按一下切换</translation>
    </message>
    <message>
        <source>The Menu key opens the context menu in most apps. Holding it to talk will fight that menu.</source>
        <translation>Menu 键在大多数应用中会打开上下文菜单。按住它说话会与该菜单冲突。</translation>
    </message>
    <message>
        <source>On your keyboard layout Right Alt is AltGr, which types characters such as @ and €. Typing one never starts a dictation, but the shortcut answers a moment later than other keys.</source>
        <translation>在你的键盘布局中，右 Alt 是 AltGr，用于输入 @ 和 € 等字符。输入字符不会开始听写，但此快捷键的响应会比其他按键稍慢。</translation>
    </message>
    <message>
        <source>While Super is held, any other key you press becomes a Super shortcut. Brushing a key mid-sentence could trigger one.</source>
        <translation>按住 Super 时，按下的任何其他按键都会变成 Super 快捷键。说话时不小心碰到按键就可能触发快捷键。</translation>
    </message>
    <message>
        <source>While Ctrl is held, other keys become Ctrl shortcuts; some apps and the desktop also bind Ctrl combinations.</source>
        <translation>按住 Ctrl 时，其他按键会变成 Ctrl 快捷键；一些应用和桌面也会使用 Ctrl 组合键。</translation>
    </message>
    <message>
        <source>Shift is pressed constantly while typing capitals — in tap-to-toggle it can start/stop recording during normal typing.</source>
        <translation>输入大写字母时会频繁按下 Shift —— 在“按一下切换”模式下，正常打字时可能会开始或停止录音。</translation>
    </message>
</context>
<context>
    <name>Injector</name>
    <message>
        <source>Turn on assistive technologies in your desktop&apos;s accessibility settings, then try again.</source>
        <translation>请在桌面的辅助功能设置中开启辅助技术，然后重试。</translation>
    </message>
    <message>
        <source>Cancelled before text could be inserted.</source>
        <translation>在插入文本前已取消。</translation>
    </message>
    <message>
        <source>Couldn&apos;t insert the text into the focused field.</source>
        <translation>无法将文本插入当前焦点所在的输入框。</translation>
    </message>
    <message>
        <source>Your earlier clipboard was pasted instead of the text.</source>
        <translation>粘贴的是你之前的剪贴板内容，而不是该文本。</translation>
    </message>
</context>
<context>
    <name>KeychainSessionStorage</name>
    <message>
        <source>Couldn&apos;t access your saved sign-in. Please sign in again.</source>
        <translation>无法访问已保存的登录信息，请重新登录。</translation>
    </message>
</context>
<context>
    <name>LocalStore</name>
    <message>
        <source>Couldn&apos;t open local storage. Some history and dictionary features may be unavailable.</source>
        <translation>无法打开本地存储。部分历史记录和词典功能可能不可用。</translation>
    </message>
    <message>
        <source>Couldn&apos;t open local storage.</source>
        <translation>无法打开本地存储。</translation>
    </message>
</context>
<context>
    <name>OAuthCallback</name>
    <message>
        <source>Google sign-in didn&apos;t complete. Please try again.</source>
        <translation>Google 登录未完成，请重试。</translation>
    </message>
</context>
<context>
    <name>ProxyErrorCatalog</name>
    <message>
        <source>error.validation_error</source>
        <extracomment>That request couldn’t be processed. Please try again.</extracomment>
        <translation>无法处理该请求，请重试。</translation>
    </message>
    <message>
        <source>error.unauthorized</source>
        <extracomment>Your session expired — sign in again.</extracomment>
        <translation>会话已过期，请重新登录。</translation>
    </message>
    <message>
        <source>error.concurrency_limit</source>
        <extracomment>Too many dictations at once. Finish one and try again.</extracomment>
        <translation>同时进行的听写过多。请先完成一个再重试。</translation>
    </message>
    <message>
        <source>error.rate_limited</source>
        <extracomment>Too many requests. Wait a moment and try again.</extracomment>
        <translation>请求过多，请稍候再试。</translation>
    </message>
    <message>
        <source>error.not_configured</source>
        <extracomment>The service isn’t available right now. Please try again later.</extracomment>
        <translation>该服务目前不可用，请稍后再试。</translation>
    </message>
    <message>
        <source>error.service_busy</source>
        <extracomment>Halvoro is busy right now. Please try again in a moment.</extracomment>
        <translation>Halvoro 目前繁忙，请稍后再试。</translation>
    </message>
    <message>
        <source>error.audio_overflow</source>
        <extracomment>That was too much audio at once. Try a shorter dictation.</extracomment>
        <translation>一次发送的音频过多，请尝试更短的听写。</translation>
    </message>
    <message>
        <source>error.upstream_timeout</source>
        <extracomment>That took too long. Please try again.</extracomment>
        <translation>耗时过长，请重试。</translation>
    </message>
    <message>
        <source>error.upstream_error</source>
        <extracomment>Something went wrong upstream. Please try again.</extracomment>
        <translation>服务器端出现问题，请重试。</translation>
    </message>
</context>
<context>
    <name>QtAudioInput</name>
    <message>
        <source>The sound server did not open the input in time.</source>
        <translation>声音服务器未能及时打开输入设备。</translation>
    </message>
    <message>
        <source>The input device could not be opened.</source>
        <translation>无法打开输入设备。</translation>
    </message>
    <message>
        <source>The input device could not be read.</source>
        <translation>无法读取输入设备。</translation>
    </message>
    <message>
        <source>The input device delivered no data.</source>
        <translation>输入设备未提供任何数据。</translation>
    </message>
    <message>
        <source>The input device is not usable.</source>
        <translation>输入设备无法使用。</translation>
    </message>
</context>
<context>
    <name>StartGiveUpNotice</name>
    <message>
        <source>Halvoro did not answer</source>
        <translation>Halvoro 没有响应</translation>
    </message>
    <message>
        <source>Halvoro is already running, but it did not answer, so the link was not opened. Quit Halvoro, or end its process in a task manager, then try again.</source>
        <translation>Halvoro 已在运行，但没有响应，因此链接未能打开。请退出 Halvoro，或在任务管理器中结束其进程，然后重试。</translation>
    </message>
    <message>
        <source>Halvoro is already running, but it did not answer. Quit Halvoro, or end its process in a task manager, then start it again.</source>
        <translation>Halvoro 已在运行，但没有响应。请退出 Halvoro，或在任务管理器中结束其进程，然后重新启动。</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>SupabaseAuthAPI</name>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>会话已过期，请重新登录。</translation>
    </message>
    <message>
        <source>Couldn&apos;t sign you in. Please try again.</source>
        <translation>登录失败，请重试。</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the sign-in service.</source>
        <translation>无法连接到登录服务。</translation>
    </message>
</context>
<context>
    <name>SupabaseTokenProvider</name>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>会话已过期，请重新登录。</translation>
    </message>
    <message>
        <source>Sign in to dictate.</source>
        <translation>登录后即可使用听写。</translation>
    </message>
</context>
<context>
    <name>WalkthroughView</name>
    <message>
        <source>Get started</source>
        <translation>开始使用</translation>
    </message>
    <message>
        <source>Let’s go</source>
        <translation>开始吧</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>WebAuthenticationRunner</name>
    <message>
        <source>Couldn&apos;t open Google sign-in.</source>
        <translation>无法打开 Google 登录。</translation>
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
        <translation>联系我们</translation>
    </message>
    <message>
        <source>Hold a key, speak, get polished text at your cursor.</source>
        <translation>按住按键说话，光标处即可得到润色后的文字。</translation>
    </message>
    <message>
        <source>Help &amp; About</source>
        <translation>帮助与关于</translation>
    </message>
    <message>
        <source>Version and support.</source>
        <translation>版本与支持。</translation>
    </message>
</context>
<context>
    <name>halvoro::AccountPaneView</name>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Usage is counted locally on this computer at v1. Audio is processed and discarded — never stored.</source>
        <translation>在 v1 中，使用量仅在这台电脑上本地统计。音频处理后即被丢弃，绝不存储。</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>Who is signed in on this computer.</source>
        <translation>在这台电脑上登录的账户。</translation>
    </message>
</context>
<context>
    <name>halvoro::ActivityContent</name>
    <message>
        <source>Words dictated</source>
        <translation>听写字数</translation>
    </message>
    <message>
        <source>Dictation time</source>
        <translation>听写时长</translation>
    </message>
    <message>
        <source>Speaking speed</source>
        <translation>语速</translation>
    </message>
    <message>
        <source>Time saved</source>
        <translation>节省的时间</translation>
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
        <translation>问题</translation>
    </message>
    <message>
        <source>Copy question</source>
        <translation>复制问题</translation>
    </message>
    <message>
        <source>Copy answer</source>
        <translation>复制回答</translation>
    </message>
    <message>
        <source>Thinking…</source>
        <translation>正在思考…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>The answer was too long: only its beginning is shown.</source>
        <translation>回答过长，仅显示开头部分。</translation>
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
        <translation>无法检查更新，请稍后重试。</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>Permission lost. Open Halvoro&apos;s Settings to re-enable it.</source>
        <translation>权限已丢失。请打开 Halvoro 的设置重新启用。</translation>
    </message>
    <message>
        <source>Turn On</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>打开设置</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Halvoro %1 is available.</source>
        <translation>Halvoro %1 现已推出。</translation>
    </message>
    <message>
        <source>You have version %1. The new version is at %2</source>
        <translation>你当前的版本是 %1。新版本下载地址：%2</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>打开下载页面</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>稍后</translation>
    </message>
    <message>
        <source>Couldn&apos;t restart Halvoro. Quit and open it again.</source>
        <translation>无法重新启动 Halvoro。请退出后再重新打开。</translation>
    </message>
    <message>
        <source>Sign out of Halvoro?</source>
        <translation>要退出登录 Halvoro 吗？</translation>
    </message>
    <message>
        <source>Signing out deletes this computer&apos;s dictation history, saved corrections and dictionary. Your account stays as it is.</source>
        <translation>退出登录会删除这台电脑上的听写历史记录、已保存的更正和词典。你的账户不受影响。</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the update server. Try again later.</source>
        <translation>无法连接到更新服务器。请稍后再试。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>halvoro::AppearanceSettingsView</name>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message>
        <source>Pick how Halvoro looks.</source>
        <translation>选择 Halvoro 的外观。</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>主题</translation>
    </message>
    <message>
        <source>Koi</source>
        <translation>Koi</translation>
    </message>
    <message>
        <source>Light · New</source>
        <translation>浅色 · 新版</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>经典</translation>
    </message>
    <message>
        <source>Warm · Original</source>
        <translation>暖色 · 原版</translation>
    </message>
    <message>
        <source>Restyles the whole window — sidebar, panes and cards. Koi matches the new look of the Halvoro website; Classic is the look Halvoro started with. Changes apply right away.</source>
        <translation>更改整个窗口的样式，包括侧边栏、面板和卡片。Koi 与 Halvoro 网站的新外观一致；经典是 Halvoro 最初的外观。更改会立即生效。</translation>
    </message>
    <message>
        <source>Recording pill</source>
        <translation>录音指示器</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>紫罗兰</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>单色</translation>
    </message>
    <message>
        <source>Waveform style</source>
        <translation>波形样式</translation>
    </message>
    <message>
        <source>Bottom center</source>
        <translation>底部居中</translation>
    </message>
    <message>
        <source>Near cursor</source>
        <translation>光标附近</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Show live transcript</source>
        <translation>显示实时转写</translation>
    </message>
    <message>
        <source>expand the pill while speaking</source>
        <translation>说话时展开指示器</translation>
    </message>
    <message>
        <source>Never plays a sound. Changes apply from the next dictation.</source>
        <translation>从不播放声音。更改将从下一次听写开始生效。</translation>
    </message>
    <message>
        <source>Answer panel</source>
        <translation>回答面板</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <source>Auto follows your desktop&apos;s light or dark style.</source>
        <translation>“自动”会跟随桌面的浅色或深色样式。</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Panel size</source>
        <translation>面板大小</translation>
    </message>
    <message>
        <source>Drag the answer panel&apos;s bottom-right corner to resize it; the text scales with it.</source>
        <translation>拖动回答面板的右下角即可调整大小，文字会随之缩放。</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>界面语言</translation>
    </message>
    <message>
        <source>Display language</source>
        <translation>显示语言</translation>
    </message>
    <message>
        <source>the app&apos;s UI text</source>
        <translation>应用的界面文字</translation>
    </message>
    <message>
        <source>Halvoro follows your desktop&apos;s language by default. Changing this takes effect after you relaunch.</source>
        <translation>Halvoro 默认跟随桌面的语言。更改后需重新启动才能生效。</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <translation>重新启动</translation>
    </message>
</context>
<context>
    <name>halvoro::AssistantSettingsView</name>
    <message>
        <source>Assistant</source>
        <translation>助手</translation>
    </message>
    <message>
        <source>Ask questions or edit your selected text on demand.</source>
        <translation>随时提问，或编辑所选文本。</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>工作原理</translation>
    </message>
    <message>
        <source>Set the assistant shortcut in the Shortcuts pane.</source>
        <translation>请在“快捷键”面板中设置助手快捷键。</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>隐私</translation>
    </message>
    <message>
        <source>Read only when you press the key · capped at 20,000 characters · never passively.</source>
        <translation>仅在你按下按键时读取 · 上限 20,000 个字符 · 绝不在后台读取。</translation>
    </message>
</context>
<context>
    <name>halvoro::AuthCoordinator</name>
    <message>
        <source>Enter your email and a password.</source>
        <translation>请输入电子邮件地址和密码。</translation>
    </message>
    <message>
        <source>Couldn&apos;t create your account. Please try again.</source>
        <translation>无法创建账户，请重试。</translation>
    </message>
    <message>
        <source>Enter the code from your email.</source>
        <translation>请输入邮件中的验证码。</translation>
    </message>
    <message>
        <source>That code didn&apos;t work. Please try again.</source>
        <translation>验证码无效，请重试。</translation>
    </message>
    <message>
        <source>Please wait %1s before requesting another code.</source>
        <translation>请等待 %1 秒后再请求新的验证码。</translation>
    </message>
    <message>
        <source>Couldn&apos;t resend the code. Please try again.</source>
        <translation>无法重新发送验证码，请重试。</translation>
    </message>
    <message>
        <source>Enter your email and password.</source>
        <translation>请输入电子邮件地址和密码。</translation>
    </message>
    <message>
        <source>Couldn&apos;t sign you in. Please try again.</source>
        <translation>登录失败，请重试。</translation>
    </message>
    <message>
        <source>Enter your email address.</source>
        <translation>请输入电子邮件地址。</translation>
    </message>
    <message>
        <source>Couldn&apos;t send a reset code. Please try again.</source>
        <translation>无法发送重置验证码，请重试。</translation>
    </message>
    <message>
        <source>Enter the code and a new password.</source>
        <translation>请输入验证码和新密码。</translation>
    </message>
    <message>
        <source>That code is incorrect or expired. Request a new one.</source>
        <translation>验证码错误或已过期，请重新获取。</translation>
    </message>
    <message>
        <source>Couldn&apos;t set your new password. Request a new code and try again.</source>
        <translation>无法设置新密码。请重新获取验证码后重试。</translation>
    </message>
    <message>
        <source>Google sign-in isn&apos;t available right now.</source>
        <translation>Google 登录暂时不可用。</translation>
    </message>
    <message>
        <source>Google sign-in didn&apos;t complete. Please try again.</source>
        <translation>Google 登录未完成，请重试。</translation>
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
        <translation>导入…</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>导出…</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>词典</translation>
    </message>
    <message>
        <source>Names, jargon, and brands Halvoro snaps look-alikes to.</source>
        <translation>Halvoro 会将发音相近的词校正为这些人名、术语和品牌名。</translation>
    </message>
    <message>
        <source>Search terms…</source>
        <translation>搜索词条…</translation>
    </message>
    <message>
        <source>Your terms</source>
        <translation>我的词条</translation>
    </message>
    <message>
        <source>Edit this term</source>
        <translation>编辑此词条</translation>
    </message>
    <message>
        <source>Delete this term</source>
        <translation>删除此词条</translation>
    </message>
    <message>
        <source>Suggested from your edits</source>
        <translation>根据你的修改推荐</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>Sounds like</source>
        <translation>读音</translation>
    </message>
    <message>
        <source>Spelling</source>
        <translation>写法</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>No terms yet. Add names, jargon, or brand names below.</source>
        <translation>还没有词条。请在下方添加人名、术语或品牌名。</translation>
    </message>
    <message>
        <source>No terms match “%1”.</source>
        <translation>没有与“%1”匹配的词条。</translation>
    </message>
    <message>
        <source>No suggestions yet. Words you correct repeatedly after dictating will show up here.</source>
        <translation>暂无建议。听写后你反复更正的词会显示在这里。</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>编辑 %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>删除 %1</translation>
    </message>
    <message>
        <source>Add %1 to dictionary</source>
        <translation>将 %1 添加到词典</translation>
    </message>
    <message>
        <source>Dismiss suggestion %1</source>
        <translation>忽略建议 %1</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text)</source>
        <translation>文本文件 (*.txt *.text)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Couldn&apos;t read that file.</source>
        <translation>无法读取该文件。</translation>
    </message>
    <message>
        <source>Plain text (*.txt)</source>
        <translation>纯文本 (*.txt)</translation>
    </message>
    <message>
        <source>Couldn&apos;t write the export file.</source>
        <translation>无法写入导出文件。</translation>
    </message>
    <message numerus="yes">
        <source>%n terms — snapped to these exact spellings.</source>
        <translation>
            <numerusform>%n 个词条 — 将严格按所列拼写输出。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>halvoro::FeedbackComposerView</name>
    <message>
        <source>Send Feedback</source>
        <translation>发送反馈</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Bug</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Idea</source>
        <translation>建议</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Sending as %1</source>
        <translation>将以 %1 的身份发送</translation>
    </message>
    <message>
        <source>Sign in to send feedback.</source>
        <translation>登录后即可发送反馈。</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>正在发送…</translation>
    </message>
</context>
<context>
    <name>halvoro::FeedbackWindowController</name>
    <message>
        <source>Send Feedback</source>
        <translation>发送反馈</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryModel</name>
    <message>
        <source>Couldn&apos;t load your history.</source>
        <translation>无法加载历史记录。</translation>
    </message>
    <message>
        <source>Local storage is unavailable.</source>
        <translation>本地存储不可用。</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryPaneView</name>
    <message>
        <source>Text not stored</source>
        <translation>未保存文本</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>导出…</translation>
    </message>
    <message>
        <source>History</source>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>Search your dictations…</source>
        <translation>搜索听写内容…</translation>
    </message>
    <message>
        <source>Time filter</source>
        <translation>时间筛选</translation>
    </message>
    <message>
        <source>Dictations</source>
        <translation>听写记录</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy this dictation</source>
        <translation>复制此条听写</translation>
    </message>
    <message>
        <source>No dictations match.</source>
        <translation>没有匹配的听写记录。</translation>
    </message>
    <message>
        <source>Search matches your stored transcript text only.</source>
        <translation>搜索仅匹配已保存的转写文本。</translation>
    </message>
    <message>
        <source>All apps</source>
        <translation>所有应用</translation>
    </message>
    <message>
        <source>All languages</source>
        <translation>所有语言</translation>
    </message>
    <message>
        <source>App filter</source>
        <translation>应用筛选</translation>
    </message>
    <message>
        <source>Language filter</source>
        <translation>语言筛选</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>本周</translation>
    </message>
    <message numerus="yes">
        <source>%n dictations</source>
        <translation>
            <numerusform>%n 次听写</numerusform>
        </translation>
    </message>
    <message>
        <source>%1% landed</source>
        <translation>%1% 成功插入</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n 个词</numerusform>
        </translation>
    </message>
    <message>
        <source>transcript history on</source>
        <translation>转写历史已开启</translation>
    </message>
    <message>
        <source>transcript history off</source>
        <translation>转写历史已关闭</translation>
    </message>
    <message>
        <source>Tab-separated text (*.tsv)</source>
        <translation>制表符分隔文本 (*.tsv)</translation>
    </message>
    <message>
        <source>Plain text (*.txt)</source>
        <translation>纯文本 (*.txt)</translation>
    </message>
    <message>
        <source>Couldn&apos;t write the export file.</source>
        <translation>无法写入导出文件。</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryRowDelegate</name>
    <message>
        <source>Text not stored — transcript history was off for this session</source>
        <translation>未保存文本 — 本次会话期间转写历史处于关闭状态</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n 个词</numerusform>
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
        <translation>听写文本</translation>
    </message>
    <message>
        <source>Dictation details</source>
        <translation>听写详细信息</translation>
    </message>
</context>
<context>
    <name>halvoro::HomePaneView</name>
    <message>
        <source>Not enough data yet.</source>
        <translation>数据尚不足。</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>欢迎回来</translation>
    </message>
    <message>
        <source>Speak naturally, write perfectly.</source>
        <translation>自然说话，完美成文。</translation>
    </message>
    <message>
        <source>Usage data is unavailable</source>
        <translation>使用数据不可用</translation>
    </message>
    <message>
        <source>Local storage couldn&apos;t be opened, so dashboard stats can&apos;t be shown.</source>
        <translation>无法打开本地存储，因此无法显示仪表板统计数据。</translation>
    </message>
    <message>
        <source>%1 this week · this device</source>
        <translation>本周 %1 · 本设备</translation>
    </message>
    <message>
        <source>vs typing at %1 WPM</source>
        <translation>相比 %1 WPM 的打字速度</translation>
    </message>
    <message>
        <source>Injection reliability</source>
        <translation>插入成功率</translation>
    </message>
    <message>
        <source>sent successfully</source>
        <translation>发送成功</translation>
    </message>
    <message>
        <source>Where you dictate</source>
        <translation>听写使用场景</translation>
    </message>
    <message>
        <source>Language mix</source>
        <translation>语言分布</translation>
    </message>
</context>
<context>
    <name>halvoro::HotkeyTestContent</name>
    <message>
        <source>Test your %1 key</source>
        <translation>测试 %1 键</translation>
    </message>
    <message>
        <source>Give it a quick press to confirm it works — this is just a test, nothing is recorded.</source>
        <translation>轻按一下，确认它能正常工作 — 这只是测试，不会录音。</translation>
    </message>
    <message>
        <source>This action doesn’t have a shortcut yet. Set one up to try it here.</source>
        <translation>此操作还没有快捷键。设置一个后即可在此试用。</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>设置快捷键</translation>
    </message>
    <message>
        <source>Your shortcut works!</source>
        <translation>快捷键可以正常使用！</translation>
    </message>
    <message>
        <source>Press it now — waiting…</source>
        <translation>现在按下按键 — 正在等待…</translation>
    </message>
    <message>
        <source>Change these anytime in Settings → Shortcuts.</source>
        <translation>可随时在“设置”→“快捷键”中更改。</translation>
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
        <translation> 语言提示</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>已选择</translation>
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
        <translation>账户</translation>
    </message>
</context>
<context>
    <name>halvoro::MicTestContent</name>
    <message>
        <source>Test your microphone</source>
        <translation>测试麦克风</translation>
    </message>
    <message>
        <source>Say a few words. Do you see the bars move?</source>
        <translation>说几句话。音量条有跳动吗？</translation>
    </message>
    <message>
        <source>No, change microphone</source>
        <translation>没有，更换麦克风</translation>
    </message>
    <message>
        <source>Pick your input device in your desktop’s sound settings, then come back.</source>
        <translation>请在桌面的声音设置中选择输入设备，然后返回这里。</translation>
    </message>
</context>
<context>
    <name>halvoro::MiniToggle</name>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
</context>
<context>
    <name>halvoro::ModesShortcutsPanel</name>
    <message>
        <source>Modes &amp; shortcuts</source>
        <translation>模式与快捷键</translation>
    </message>
</context>
<context>
    <name>halvoro::PanePlaceholder</name>
    <message>
        <source>Coming in a later phase.</source>
        <translation>将在后续版本中推出。</translation>
    </message>
</context>
<context>
    <name>halvoro::PermissionRow</name>
    <message>
        <source>Granted</source>
        <translation>已授权</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>打开设置</translation>
    </message>
</context>
<context>
    <name>halvoro::PermissionsContent</name>
    <message>
        <source>Grant three permissions</source>
        <translation>授予三项权限</translation>
    </message>
    <message>
        <source>Halvoro needs these to hear you, detect your hotkey, and insert text. Grant them once.</source>
        <translation>Halvoro 需要这些权限来听取你的声音、检测快捷键并插入文本。只需授权一次。</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>麦克风</translation>
    </message>
    <message>
        <source>To hear you while you hold the hotkey. Audio is never recorded to disk.</source>
        <translation>用于在你按住快捷键时听取声音。音频绝不会写入磁盘。</translation>
    </message>
    <message>
        <source>Keyboard access</source>
        <translation>键盘访问</translation>
    </message>
    <message>
        <source>To detect the dictation hotkey globally. We only watch for that one key.</source>
        <translation>用于在全局检测听写快捷键。我们只监听这一个按键。</translation>
    </message>
    <message>
        <source>Needs an X11 session</source>
        <translation>需要 X11 会话</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>辅助功能</translation>
    </message>
    <message>
        <source>To insert the cleaned text at your cursor. No screen or keystroke logging.</source>
        <translation>用于在光标处插入整理后的文本。不会记录屏幕或按键。</translation>
    </message>
    <message>
        <source>Accessibility couldn’t be turned on for this session. Turn it on in your desktop’s accessibility settings.</source>
        <translation>无法为本次会话开启辅助功能。请在桌面的辅助功能设置中开启。</translation>
    </message>
    <message>
        <source>Keyboard access is granted. Relaunch to finish enabling the hotkey.</source>
        <translation>已授予键盘访问权限。请重新启动以完成快捷键的启用。</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <translation>重新启动</translation>
    </message>
    <message>
        <source>Your privacy</source>
        <translation>你的隐私</translation>
    </message>
    <message>
        <source>No audio kept</source>
        <translation>不保留音频</translation>
    </message>
    <message>
        <source>Your voice is processed and discarded — never stored.</source>
        <translation>你的语音处理后即被丢弃，绝不存储。</translation>
    </message>
    <message>
        <source>Never trained on</source>
        <translation>绝不用于训练</translation>
    </message>
    <message>
        <source>Your dictation is never used to train models.</source>
        <translation>你的听写内容绝不会用于训练模型。</translation>
    </message>
    <message>
        <source>On-device history</source>
        <translation>历史记录仅存于本机</translation>
    </message>
    <message>
        <source>Your history stays on this computer. Only you can see it.</source>
        <translation>你的历史记录只保存在这台电脑上，只有你能看到。</translation>
    </message>
</context>
<context>
    <name>halvoro::PersonalizationContent</name>
    <message>
        <source>Personalization</source>
        <translation>个性化</translation>
    </message>
    <message>
        <source>%1 %2 of 100</source>
        <translation>%1 %2/100</translation>
    </message>
    <message>
        <source>How tailored Halvoro is to you</source>
        <translation>Halvoro 对你的适配程度</translation>
    </message>
</context>
<context>
    <name>halvoro::PolishExplainerContent</name>
    <message>
        <source>Polish: speak rough, get polished writing</source>
        <translation>润色：随口说，成佳作</translation>
    </message>
    <message>
        <source>An optional, off-by-default mode that rewrites what you say into clear, well-phrased prose — clearer words, fixed grammar, smoother sentences. Unlike plain Dictate (which stays faithful, word-for-word), Polish improves *how* it reads while keeping exactly *what* you meant.</source>
        <translation>一个可选模式，默认关闭。它会把你说的话改写成清晰、通顺的文字 — 用词更准确、语法更正确、句子更流畅。普通听写会逐字忠实记录，而润色会在完全保留你*本意*的同时，提升文字*读起来*的效果。</translation>
    </message>
    <message>
        <source>Make it yours</source>
        <translation>打造专属风格</translation>
    </message>
    <message>
        <source>Style Notes</source>
        <translation>风格说明</translation>
    </message>
    <message>
        <source>The real lever. Free-text preferences — sentence length, voice, preferred spellings — that Polish can act on (it may change wording). Sent only with Polish and assistant edits, never with plain dictation.</source>
        <translation>真正起作用的设置。以自由文本填写偏好（如句子长度、语气、惯用拼写），润色时会据此调整（可能会改动措辞）。仅在润色和助手编辑时发送，普通听写绝不会发送。</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>语气</translation>
    </message>
    <message>
        <source>A lighter touch: formal / neutral / casual adjusts only contractions and punctuation, not word choice. (Plain dictation uses it too.)</source>
        <translation>更轻度的调整：正式 / 中性 / 随意只调整缩写和标点，不改变用词。（普通听写也会使用。）</translation>
    </message>
    <message>
        <source>Turn it on when you want it</source>
        <translation>需要时再开启</translation>
    </message>
    <message>
        <source>Enable “Polished phrasing” and write your Style Notes in Writing &amp; Style. If you’ll use it often, add a dedicated Polish shortcut in Settings → Shortcuts.</source>
        <translation>在“写作与风格”中启用“润色措辞”，并填写风格说明。如果经常使用，可在“设置”→“快捷键”中添加专用的润色快捷键。</translation>
    </message>
    <message>
        <source>Open Writing &amp; Style</source>
        <translation>打开“写作与风格”</translation>
    </message>
</context>
<context>
    <name>halvoro::PracticeContent</name>
    <message>
        <source>Try dictating</source>
        <translation>试试听写</translation>
    </message>
    <message>
        <source>Try translating</source>
        <translation>试试翻译</translation>
    </message>
    <message>
        <source>Try asking</source>
        <translation>试试提问</translation>
    </message>
    <message>
        <source>Try polishing</source>
        <translation>试试润色</translation>
    </message>
    <message>
        <source>Speak naturally — Halvoro removes filler, applies your corrections, and keeps every language exactly as you said it.</source>
        <translation>自然地说话 — Halvoro 会去除赘词、应用你的更正，并让每种语言都保持你说的原样。</translation>
    </message>
    <message>
        <source>Speak in any language; Halvoro inserts a clean translation in the target language you choose below.</source>
        <translation>用任意语言说话，Halvoro 会插入你在下方所选目标语言的流畅译文。</translation>
    </message>
    <message>
        <source>Press your shortcut anywhere, anytime — no cursor needed — and get a quick answer.</source>
        <translation>随时随地按下快捷键 — 无需光标 — 即可快速获得回答。</translation>
    </message>
    <message>
        <source>Say a rough, casual line and compare the preview — Halvoro rewrites it into clear, well-phrased prose that still means exactly what you said.</source>
        <translation>随口说一句不太讲究的话，然后对比预览 — Halvoro 会把它改写成清晰、通顺的文字，意思与你说的完全一致。</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>选择…</translation>
    </message>
    <message>
        <source>Translate into</source>
        <translation>翻译成</translation>
    </message>
    <message>
        <source>Read in</source>
        <translation>朗读语言</translation>
    </message>
    <message>
        <source>This action doesn’t have a shortcut yet. Set one up to try it here.</source>
        <translation>此操作还没有快捷键。设置一个后即可在此试用。</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>设置快捷键</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>请在主窗口中登录，以实际试用此功能。</translation>
    </message>
    <message>
        <source>Choose a language above, then press your shortcut to try it.</source>
        <translation>请先在上方选择语言，然后按快捷键试用。</translation>
    </message>
    <message>
        <source>Press your shortcut and say this in any language:</source>
        <translation>按下快捷键，用任意语言说出以下内容：</translation>
    </message>
    <message>
        <source>Press your shortcut and read this aloud:</source>
        <translation>按下快捷键，朗读以下内容：</translation>
    </message>
    <message>
        <source>Change shortcut</source>
        <translation>更改快捷键</translation>
    </message>
    <message>
        <source>Ask anything</source>
        <translation>随便问</translation>
    </message>
</context>
<context>
    <name>halvoro::PracticePreviewPanel</name>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Your result will appear here.</source>
        <translation>结果将显示在这里。</translation>
    </message>
    <message>
        <source>Cleaning that up…</source>
        <translation>正在整理…</translation>
    </message>
    <message>
        <source>You said</source>
        <translation>你说的</translation>
    </message>
    <message>
        <source>Halvoro wrote</source>
        <translation>Halvoro 写的</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>回答</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>正在聆听…</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>正在处理…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>halvoro::PrivacySettingsView</name>
    <message>
        <source>On-device history</source>
        <translation>历史记录仅存于本机</translation>
    </message>
    <message>
        <source>Keep transcript history</source>
        <translation>保留转写历史</translation>
    </message>
    <message>
        <source>local only — powers History &amp; suggestions</source>
        <translation>仅限本地 — 用于历史记录和建议</translation>
    </message>
    <message>
        <source>Off by default (ADR-004). When off, the local log keeps only metadata (app, language, success) and correction capture stores nothing. Audio is never stored. Nothing is uploaded.</source>
        <translation>默认关闭（ADR-004）。关闭时，本地日志仅保留元数据（应用、语言、是否成功），且不会记录任何更正。音频绝不存储，也不会上传任何内容。</translation>
    </message>
    <message>
        <source>Clear on-device data</source>
        <translation>清除本机数据</translation>
    </message>
    <message>
        <source>Removes the local dictation log and captured corrections now. Your personal dictionary is kept; history older than 90 days clears automatically.</source>
        <translation>立即删除本地听写日志和已记录的更正。你的个人词典会保留；超过 90 天的历史记录会自动清除。</translation>
    </message>
    <message>
        <source>Clear history &amp; data…</source>
        <translation>清除历史记录和数据…</translation>
    </message>
    <message>
        <source>Privacy &amp; Data</source>
        <translation>隐私与数据</translation>
    </message>
    <message>
        <source>You&apos;re in control; we keep as little as possible.</source>
        <translation>一切由你掌控，我们尽可能少地保留数据。</translation>
    </message>
    <message>
        <source>Clear on-device dictation history and corrections?</source>
        <translation>要清除本机的听写历史记录和更正吗？</translation>
    </message>
    <message>
        <source>This can&apos;t be undone. Your personal dictionary is not affected.</source>
        <translation>此操作无法撤销。你的个人词典不受影响。</translation>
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
        <translation>就所选内容提问</translation>
    </message>
    <message>
        <source>Rewrite what you select</source>
        <translation>改写所选内容</translation>
    </message>
    <message>
        <source>Hit a word you don&apos;t know? Select it, press your Ask shortcut, and ask about it — Halvoro explains it without touching your text. Try the highlighted term:</source>
        <translation>遇到不认识的词？选中它，按下提问快捷键并提出问题 — Halvoro 会进行解释，且不会改动你的文本。试试这个高亮的词：</translation>
    </message>
    <message>
        <source>Select text anywhere, press your Ask shortcut, and say how to change it — Halvoro replaces it with the rewrite. Try it on this draft:</source>
        <translation>在任意位置选中文本，按下提问快捷键，说出想如何修改 — Halvoro 会用改写后的内容替换它。用这份草稿试试：</translation>
    </message>
    <message>
        <source>Ask in</source>
        <translation>提问语言</translation>
    </message>
    <message>
        <source>This needs your Ask shortcut. Set one up to try it here.</source>
        <translation>需要设置提问快捷键。设置一个后即可在此试用。</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>设置快捷键</translation>
    </message>
    <message>
        <source>Select “%1” above, press your shortcut, and ask:</source>
        <translation>选中上方的“%1”，按下快捷键，然后问：</translation>
    </message>
    <message>
        <source>Select the draft above, press your shortcut, and say:</source>
        <translation>选中上方的草稿，按下快捷键，然后说：</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>请在主窗口中登录，以实际试用此功能。</translation>
    </message>
</context>
<context>
    <name>halvoro::SettingsModel</name>
    <message>
        <source>Local storage is unavailable.</source>
        <translation>本地存储不可用。</translation>
    </message>
    <message>
        <source>Keep at least one language selected.</source>
        <translation>请至少保留一种已选语言。</translation>
    </message>
    <message>
        <source>Enter a language code (e.g. tl).</source>
        <translation>请输入语言代码（例如 tl）。</translation>
    </message>
    <message>
        <source>“%1” isn’t a valid language code (try en, zh, or pt-BR).</source>
        <translation>“%1”不是有效的语言代码（可尝试 en、zh 或 pt-BR）。</translation>
    </message>
    <message>
        <source>Already in the list.</source>
        <translation>已在列表中。</translation>
    </message>
    <message>
        <source>Style notes are %1 characters — the limit is %2. Trim them and press Apply again; nothing was saved.</source>
        <translation>风格说明共 %1 个字符，上限为 %2。请删减后再次点击“应用”；本次未保存任何内容。</translation>
    </message>
    <message>
        <source>Enter the app&apos;s ID (e.g. org.gnome.Evolution).</source>
        <translation>请输入应用 ID（例如 org.gnome.Evolution）。</translation>
    </message>
    <message>
        <source>An app ID can&apos;t contain spaces.</source>
        <translation>应用 ID 不能包含空格。</translation>
    </message>
    <message>
        <source>Choose formal, neutral, or casual for the app override.</source>
        <translation>请为应用单独设置选择正式、中性或随意。</translation>
    </message>
    <message>
        <source>No sound settings program was found. Choose an input device in your desktop&apos;s sound settings.</source>
        <translation>未找到声音设置程序。请在桌面的声音设置中选择输入设备。</translation>
    </message>
    <message>
        <source>Accessibility couldn&apos;t be turned on. Turn on assistive technologies in your desktop&apos;s accessibility settings, then press Re-check.</source>
        <translation>无法开启辅助功能。请在桌面的辅助功能设置中开启辅助技术，然后点击“重新检查”。</translation>
    </message>
    <message>
        <source>Listening to keys needs an X11 session. Sign in to an X11 session to use the shortcuts.</source>
        <translation>监听按键需要 X11 会话。请登录 X11 会话以使用快捷键。</translation>
    </message>
    <message>
        <source>Cleared on-device dictation history and corrections.</source>
        <translation>已清除本机的听写历史记录和更正。</translation>
    </message>
    <message>
        <source>Couldn&apos;t clear stored data.</source>
        <translation>无法清除已存储的数据。</translation>
    </message>
    <message>
        <source>Enter the word or phrase as it&apos;s heard.</source>
        <translation>请输入听到的词或短语。</translation>
    </message>
    <message>
        <source>Enter the correct spelling to use.</source>
        <translation>请输入要使用的正确写法。</translation>
    </message>
    <message>
        <source>Couldn&apos;t load the dictionary.</source>
        <translation>无法加载词典。</translation>
    </message>
    <message>
        <source>“%1” is already in your dictionary.</source>
        <translation>“%1”已在你的词典中。</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the term.</source>
        <translation>无法保存词条。</translation>
    </message>
    <message>
        <source>Another term already uses that wording.</source>
        <translation>已有其他词条使用了该写法。</translation>
    </message>
    <message>
        <source>That term no longer exists.</source>
        <translation>该词条已不存在。</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the changes.</source>
        <translation>无法保存更改。</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete the term.</source>
        <translation>无法删除词条。</translation>
    </message>
    <message>
        <source>Couldn&apos;t load suggestions.</source>
        <translation>无法加载建议。</translation>
    </message>
    <message>
        <source>skipped %1 duplicate</source>
        <translation>已跳过 %1 个重复项</translation>
    </message>
    <message>
        <source>skipped %1 duplicates</source>
        <translation>已跳过 %1 个重复项</translation>
    </message>
    <message>
        <source>Imported %1 term</source>
        <translation>已导入 %1 个词条</translation>
    </message>
    <message>
        <source>Imported %1 terms</source>
        <translation>已导入 %1 个词条</translation>
    </message>
    <message>
        <source>%1, %2.</source>
        <translation>%1，%2。</translation>
    </message>
    <message>
        <source>Imported %1, %2; %3 couldn&apos;t be saved (storage error).</source>
        <translation>已导入 %1 个，%2；%3 个无法保存（存储错误）。</translation>
    </message>
</context>
<context>
    <name>halvoro::ShortcutsPaneView</name>
    <message>
        <source>Clean dictation at your cursor</source>
        <translation>在光标处输入整洁的听写文本</translation>
    </message>
    <message>
        <source>Dictate and translate in one step</source>
        <translation>一步完成听写和翻译</translation>
    </message>
    <message>
        <source>Ask, or edit your selection</source>
        <translation>提问，或编辑所选内容</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>润色措辞</translation>
    </message>
    <message>
        <source>Activation</source>
        <translation>激活方式</translation>
    </message>
    <message>
        <source>Tap to start, tap to stop</source>
        <translation>按一下开始，再按一下停止</translation>
    </message>
    <message>
        <source>Hold to talk</source>
        <translation>按住说话</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>键盘快捷键</translation>
    </message>
    <message>
        <source>Each action gets its own key. Duplicate keys are blocked.</source>
        <translation>每个操作使用独立的按键，不允许重复的按键。</translation>
    </message>
    <message>
        <source>No shortcuts yet — add one below.</source>
        <translation>还没有快捷键 — 请在下方添加。</translation>
    </message>
    <message>
        <source>Add a shortcut</source>
        <translation>添加快捷键</translation>
    </message>
    <message>
        <source>Add a second binding for an action to give it more than one key.</source>
        <translation>为某个操作添加第二个绑定，即可为其设置多个按键。</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Independent, rebindable hotkeys — tap to start, tap to stop.</source>
        <translation>独立且可重新绑定的快捷键 — 按一下开始，再按一下停止。</translation>
    </message>
    <message>
        <source>%1 key</source>
        <translation>%1 按键</translation>
    </message>
    <message>
        <source>%1 on</source>
        <translation>%1 已开启</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>%1 on Home</source>
        <translation>在主页显示 %1</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Remove this shortcut</source>
        <translation>移除此快捷键</translation>
    </message>
    <message>
        <source>Remove the %1 shortcut on %2</source>
        <translation>移除 %2 上的 %1 快捷键</translation>
    </message>
    <message>
        <source>How a shortcut press behaves. Right Alt is recommended for tap-to-toggle.</source>
        <translation>按下快捷键时的行为。推荐使用右 Alt 进行“按一下切换”。</translation>
    </message>
    <message>
        <source>Add a shortcut for %1</source>
        <translation>添加“%1”快捷键</translation>
    </message>
</context>
<context>
    <name>halvoro::ShowcaseContent</name>
    <message>
        <source>Filler words, gone</source>
        <translation>赘词，一扫而空</translation>
    </message>
    <message>
        <source>Lists, formatted for you</source>
        <translation>列表，自动排版</translation>
    </message>
    <message>
        <source>Read it with the “um”s and “嗯”s — Halvoro drops the filler automatically.</source>
        <translation>带着“um”和“嗯”读出来 — Halvoro 会自动去除这些赘词。</translation>
    </message>
    <message>
        <source>This needs your Dictate shortcut. Set one up to try it here.</source>
        <translation>需要设置听写快捷键。设置一个后即可在此试用。</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>设置快捷键</translation>
    </message>
    <message>
        <source>Press your shortcut and read this aloud:</source>
        <translation>按下快捷键，朗读以下内容：</translation>
    </message>
    <message>
        <source>Change shortcut</source>
        <translation>更改快捷键</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>请在主窗口中登录，以实际试用此功能。</translation>
    </message>
    <message>
        <source>Say “first… second… third…” and watch Halvoro lay it out as a numbered list.</source>
        <translation>说出“第一… 第二… 第三…”，看 Halvoro 把它排成编号列表。</translation>
    </message>
</context>
<context>
    <name>halvoro::SidebarView</name>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>未登录</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>History</source>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>词典</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Voice &amp; Language</source>
        <translation>语音与语言</translation>
    </message>
    <message>
        <source>Writing &amp; Style</source>
        <translation>写作与风格</translation>
    </message>
    <message>
        <source>Assistant</source>
        <translation>助手</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message>
        <source>Privacy &amp; Data</source>
        <translation>隐私与数据</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Help &amp; About</source>
        <translation>帮助与关于</translation>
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
        <translation>使用 Google 继续</translation>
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
        <translation>密码</translation>
    </message>
    <message>
        <source>123456</source>
        <translation>123456</translation>
    </message>
    <message>
        <source>New password (8+ characters)</source>
        <translation>新密码（至少 8 个字符）</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>重新发送验证码</translation>
    </message>
    <message>
        <source>Use a different email</source>
        <translation>使用其他邮箱</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>创建账户</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>忘记密码？</translation>
    </message>
    <message>
        <source>Already have an account? Sign in</source>
        <translation>已有账户？登录</translation>
    </message>
    <message>
        <source>Back to sign in</source>
        <translation>返回登录</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>欢迎回来</translation>
    </message>
    <message>
        <source>Sign in to keep dictating.</source>
        <translation>登录以继续使用听写。</translation>
    </message>
    <message>
        <source>Create your account</source>
        <translation>创建账户</translation>
    </message>
    <message>
        <source>Your voice, perfectly written.</source>
        <translation>你的声音，完美成文。</translation>
    </message>
    <message>
        <source>Check your email</source>
        <translation>查收你的邮件</translation>
    </message>
    <message>
        <source>Enter the 6-digit code we sent you.</source>
        <translation>请输入我们发送给你的 6 位验证码。</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>验证</translation>
    </message>
    <message>
        <source>Reset your password</source>
        <translation>重置密码</translation>
    </message>
    <message>
        <source>We&apos;ll email you a 6-digit reset code.</source>
        <translation>我们会通过邮件向你发送 6 位重置验证码。</translation>
    </message>
    <message>
        <source>Send reset code</source>
        <translation>发送重置验证码</translation>
    </message>
    <message>
        <source>Set a new password</source>
        <translation>设置新密码</translation>
    </message>
    <message>
        <source>Enter the code we sent and a new password.</source>
        <translation>请输入我们发送的验证码和新密码。</translation>
    </message>
    <message>
        <source>Set new password</source>
        <translation>设置新密码</translation>
    </message>
    <message>
        <source>Password (8+ characters)</source>
        <translation>密码（至少 8 个字符）</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>电子邮件</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>验证码</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>新密码</translation>
    </message>
</context>
<context>
    <name>halvoro::Spinner</name>
    <message>
        <source>In progress</source>
        <translation>进行中</translation>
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
        <translation>打开 Halvoro</translation>
    </message>
    <message>
        <source>Sign In…</source>
        <translation>登录…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>设置…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>检查更新…</translation>
    </message>
    <message>
        <source>Welcome Guide…</source>
        <translation>欢迎指南…</translation>
    </message>
    <message>
        <source>Send Feedback…</source>
        <translation>发送反馈…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Sign Out (%1)</source>
        <translation>退出登录（%1）</translation>
    </message>
</context>
<context>
    <name>halvoro::StatusPill</name>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
</context>
<context>
    <name>halvoro::StyleSettingsView</name>
    <message>
        <source>Remove tone override for %1</source>
        <translation>移除 %1 的语气设置</translation>
    </message>
    <message>
        <source>Remove this override</source>
        <translation>移除此设置</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Writing &amp; Style</source>
        <translation>写作与风格</translation>
    </message>
    <message>
        <source>Optional generative touches — off by default; they never alter the faithful path.</source>
        <translation>可选的生成式增强功能 — 默认关闭；绝不会影响忠实转写。</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>润色措辞</translation>
    </message>
    <message>
        <source>non-faithful — rewrites for clarity</source>
        <translation>非忠实 — 为清晰而改写</translation>
    </message>
    <message>
        <source>Rewrites your words for clarity — output is no longer word-for-word what you said. While translation is on, translation applies instead.</source>
        <translation>为使表达更清晰而改写你的话 — 输出不再与你说的逐字一致。开启翻译时，将改为应用翻译。</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>语气</translation>
    </message>
    <message>
        <source>Contractions and punctuation only — never word choice.</source>
        <translation>仅调整缩写和标点 — 绝不改变用词。</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Global tone</source>
        <translation>全局语气</translation>
    </message>
    <message>
        <source>Per-app tone</source>
        <translation>按应用设置语气</translation>
    </message>
    <message>
        <source>No per-app overrides. Add one below — it wins over the global tone.</source>
        <translation>没有按应用的单独设置。可在下方添加 — 其优先级高于全局语气。</translation>
    </message>
    <message>
        <source>App ID (e.g. org.mozilla.Thunderbird)</source>
        <translation>应用 ID（例如 org.mozilla.Thunderbird）</translation>
    </message>
    <message>
        <source>App ID</source>
        <translation>应用 ID</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Style notes</source>
        <translation>风格说明</translation>
    </message>
    <message>
        <source>Sent only with polished phrasing and assistant edits — never with plain dictation.</source>
        <translation>仅在润色措辞和助手编辑时发送 — 普通听写绝不会发送。</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Translation target</source>
        <translation>翻译目标</translation>
    </message>
    <message>
        <source>Translate dictation into</source>
        <translation>将听写翻译成</translation>
    </message>
    <message>
        <source>for the Translate shortcut</source>
        <translation>用于翻译快捷键</translation>
    </message>
    <message>
        <source>Off by default. When set, the Translate shortcut cleans and translates into this language via the assistant service — instead of the faithful word-for-word path.</source>
        <translation>默认关闭。设置后，翻译快捷键会通过助手服务整理文本并翻译成该语言，而不是逐字忠实转写。</translation>
    </message>
    <message>
        <source>Chinese output script</source>
        <translation>中文输出字形</translation>
    </message>
    <message>
        <source>Output glyphs, not vocabulary (ADR-010).</source>
        <translation>仅转换字形，不转换词汇（ADR-010）。</translation>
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
        <translation>在文本整理后仅转换字形 — 你的用词和任何非中文文本均保持不变。</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 个字符</translation>
    </message>
    <message>
        <source>Tone for a new app</source>
        <translation>新应用的语气</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionController</name>
    <message>
        <source>Add to dictionary?</source>
        <translation>添加到词典？</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionRowDelegate</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>heard as “%1” · corrected %2×</source>
        <translation>听成“%1” · 已更正 %2 次</translation>
    </message>
    <message>
        <source>Suggested spelling</source>
        <translation>建议的拼写</translation>
    </message>
    <message>
        <source>Suggestion details</source>
        <translation>建议详细信息</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionView</name>
    <message>
        <source>Add to dictionary?</source>
        <translation>添加到词典？</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>暂不</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
</context>
<context>
    <name>halvoro::SummaryContent</name>
    <message>
        <source>Speak, don’t type</source>
        <translation>动口，不动手</translation>
    </message>
    <message>
        <source>You’re all set. Press a shortcut in any app and start talking.</source>
        <translation>一切就绪。在任意应用中按下快捷键，开始说话吧。</translation>
    </message>
    <message>
        <source>Change these anytime in Settings → Shortcuts.</source>
        <translation>可随时在“设置”→“快捷键”中更改。</translation>
    </message>
</context>
<context>
    <name>halvoro::TermRowDelegate</name>
    <message>
        <source>sounds like “%1”</source>
        <translation>读音“%1”</translation>
    </message>
    <message>
        <source>suggested</source>
        <translation>建议</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Term</source>
        <translation>词条</translation>
    </message>
    <message>
        <source>Sounds like</source>
        <translation>读音</translation>
    </message>
</context>
<context>
    <name>halvoro::VoiceLanguageSettingsView</name>
    <message>
        <source>Voice &amp; Language</source>
        <translation>语音与语言</translation>
    </message>
    <message>
        <source>The languages you dictate in, and the permissions Halvoro needs.</source>
        <translation>你听写时使用的语言，以及 Halvoro 所需的权限。</translation>
    </message>
    <message>
        <source>Spoken languages</source>
        <translation>口述语言</translation>
    </message>
    <message>
        <source>ASR hints — the languages you dictate in. Changes apply from the next dictation.</source>
        <translation>语音识别提示 — 你听写时使用的语言。更改将从下一次听写开始生效。</translation>
    </message>
    <message>
        <source>Filter languages</source>
        <translation>筛选语言</translation>
    </message>
    <message>
        <source>No matches — use the Other field below for codes not listed.</source>
        <translation>没有匹配项 — 未列出的代码请填写在下方的“其他”栏中。</translation>
    </message>
    <message>
        <source>Other — code (e.g. gd)</source>
        <translation>其他 — 代码（例如 gd）</translation>
    </message>
    <message>
        <source>Other language code</source>
        <translation>其他语言代码</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>权限</translation>
    </message>
    <message>
        <source>Halvoro needs all three to dictate.</source>
        <translation>Halvoro 需要全部三项权限才能听写。</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>麦克风</translation>
    </message>
    <message>
        <source>Open your desktop&apos;s sound settings</source>
        <translation>打开桌面的声音设置</translation>
    </message>
    <message>
        <source>Keyboard access</source>
        <translation>键盘访问</translation>
    </message>
    <message>
        <source>Needs an X11 session</source>
        <translation>需要 X11 会话</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>辅助功能</translation>
    </message>
    <message>
        <source>Re-check</source>
        <translation>重新检查</translation>
    </message>
    <message>
        <source>Selected: </source>
        <translation>已选择： </translation>
    </message>
    <message>
        <source>Selected languages: </source>
        <translation>已选语言： </translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughPermissionRow</name>
    <message>
        <source>Granted</source>
        <translation>已授权</translation>
    </message>
    <message>
        <source>Grant</source>
        <translation>授权</translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughView</name>
    <message>
        <source>Skip</source>
        <translation>跳过</translation>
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
        <translation>欢迎使用 Halvoro</translation>
    </message>
</context>
<context>
    <name>halvoro::WelcomeContent</name>
    <message>
        <source>Welcome to Halvoro</source>
        <translation>欢迎使用 Halvoro</translation>
    </message>
    <message>
        <source>Dictate</source>
        <translation>听写</translation>
    </message>
    <message>
        <source>Speak naturally — Halvoro cleans up the filler and punctuation.</source>
        <translation>自然地说话 — Halvoro 会清理赘词并补全标点。</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>翻译</translation>
    </message>
    <message>
        <source>Say it in one language, insert it in another.</source>
        <translation>用一种语言说，以另一种语言输入。</translation>
    </message>
    <message>
        <source>Ask &amp; Polish</source>
        <translation>提问与润色</translation>
    </message>
    <message>
        <source>Get quick answers or rewrite what you wrote, by voice.</source>
        <translation>用语音快速获得回答，或改写你写的内容。</translation>
    </message>
</context>
</TS>
