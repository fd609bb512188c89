<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ASR</name>
    <message>
        <source>Couldn&apos;t reach the dictation service.</source>
        <translation>No se pudo conectar con el servicio de dictado.</translation>
    </message>
    <message>
        <source>Dictation stream interrupted.</source>
        <translation>Se interrumpió la transmisión del dictado.</translation>
    </message>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>Tu sesión ha caducado. Vuelve a iniciar sesión.</translation>
    </message>
</context>
<context>
    <name>ActionLooks</name>
    <message>
        <source>Clean dictation at your cursor</source>
        <translation>Dictado limpio en el cursor</translation>
    </message>
    <message>
        <source>Dictate and translate in one step</source>
        <translation>Dicta y traduce en un solo paso</translation>
    </message>
    <message>
        <source>Ask, or edit your selection</source>
        <translation>Pregunta o edita tu selección</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>Redacción pulida</translation>
    </message>
</context>
<context>
    <name>AssistClient</name>
    <message>
        <source>The assistant produced an unreadable response. Please try again.</source>
        <translation>El asistente devolvió una respuesta ilegible. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>The assistant took too long. Please try again.</source>
        <translation>El asistente tardó demasiado. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the assistant service.</source>
        <translation>No se pudo conectar con el servicio del asistente.</translation>
    </message>
    <message>
        <source>The assistant had a problem. Please try again.</source>
        <translation>El asistente tuvo un problema. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>The assistant ended unexpectedly. Please try again.</source>
        <translation>El asistente se detuvo de forma inesperada. Inténtalo de nuevo.</translation>
    </message>
</context>
<context>
    <name>AudioCaptureEngine</name>
    <message>
        <source>Microphone access is off. Allow Halvoro to use the microphone in your desktop&apos;s sound or privacy settings.</source>
        <translation>El acceso al micrófono está desactivado. Permite que Halvoro use el micrófono en la configuración de sonido o privacidad del escritorio.</translation>
    </message>
    <message>
        <source>Couldn&apos;t start the microphone.</source>
        <translation>No se pudo iniciar el micrófono.</translation>
    </message>
    <message>
        <source>The microphone changed and capture couldn&apos;t resume. Try dictating again.</source>
        <translation>El micrófono cambió y no se pudo reanudar la captura. Vuelve a dictar.</translation>
    </message>
</context>
<context>
    <name>AuthErrorMapper</name>
    <message>
        <source>Too many attempts. Please wait a moment and try again.</source>
        <translation>Demasiados intentos. Espera un momento e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Confirm your email — enter the 6-digit code we sent you.</source>
        <translation>Confirma tu correo: introduce el código de 6 dígitos que te enviamos.</translation>
    </message>
    <message>
        <source>Incorrect email or password.</source>
        <translation>El correo o la contraseña no son correctos.</translation>
    </message>
    <message>
        <source>That code is incorrect or expired. Request a new one.</source>
        <translation>Ese código es incorrecto o ha caducado. Solicita uno nuevo.</translation>
    </message>
    <message>
        <source>Choose a stronger password — avoid short, common, or previously-leaked ones.</source>
        <translation>Elige una contraseña más segura: evita las cortas, las comunes o las que ya se hayan filtrado.</translation>
    </message>
    <message>
        <source>An account with this email already exists. Sign in instead.</source>
        <translation>Ya existe una cuenta con este correo. Inicia sesión.</translation>
    </message>
    <message>
        <source>Your new password must be different from your old one.</source>
        <translation>La nueva contraseña debe ser distinta de la anterior.</translation>
    </message>
    <message>
        <source>Couldn&apos;t complete that. Please try again.</source>
        <translation>No se pudo completar. Inténtalo de nuevo.</translation>
    </message>
</context>
<context>
    <name>CappedAnswer</name>
    <message>
        <source>The result was too long, so nothing was inserted.</source>
        <translation>El resultado era demasiado largo, así que no se insertó nada.</translation>
    </message>
</context>
<context>
    <name>CleanupClient</name>
    <message>
        <source>Cleanup took too long. Please try again.</source>
        <translation>La limpieza tardó demasiado. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the cleanup service.</source>
        <translation>No se pudo conectar con el servicio de limpieza.</translation>
    </message>
    <message>
        <source>The cleanup service had a problem. Please try again.</source>
        <translation>El servicio de limpieza tuvo un problema. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Cleanup produced an unreadable response. Please try again.</source>
        <translation>La limpieza devolvió una respuesta ilegible. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Cleanup ended unexpectedly. Please try again.</source>
        <translation>La limpieza se detuvo de forma inesperada. Inténtalo de nuevo.</translation>
    </message>
</context>
<context>
    <name>DictationSession</name>
    <message>
        <source>Cleanup is unavailable. Please relaunch.</source>
        <translation>La limpieza no está disponible. Reinicia la app.</translation>
    </message>
    <message>
        <source>The assistant is unavailable. Please relaunch.</source>
        <translation>El asistente no está disponible. Reinicia la app.</translation>
    </message>
    <message>
        <source>Nothing to insert.</source>
        <translation>No hay nada que insertar.</translation>
    </message>
    <message>
        <source>The assistant had nothing to say.</source>
        <translation>El asistente no tenía nada que decir.</translation>
    </message>
    <message>
        <source>Keyboard access is required</source>
        <translation>Se necesita acceso al teclado</translation>
    </message>
    <message>
        <source>Halvoro needs keyboard access to detect your shortcuts. They work in an X11 session.</source>
        <translation>Halvoro necesita acceso al teclado para detectar tus atajos. Funcionan en una sesión X11.</translation>
    </message>
    <message>
        <source>Your shortcuts couldn&apos;t start. Please relaunch Halvoro.</source>
        <translation>No se pudieron activar tus atajos. Reinicia Halvoro.</translation>
    </message>
    <message>
        <source>Sign in to dictate</source>
        <translation>Inicia sesión para dictar</translation>
    </message>
    <message>
        <source>Shortcut ignored: answer the Halvoro window first.</source>
        <translation>Atajo ignorado: atiende antes la ventana de Halvoro.</translation>
    </message>
    <message>
        <source>Recognition took too long. Please try again.</source>
        <translation>El reconocimiento tardó demasiado. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Microphone access is required</source>
        <translation>Se necesita acceso al micrófono</translation>
    </message>
    <message>
        <source>Halvoro needs the microphone to capture your speech.</source>
        <translation>Halvoro necesita el micrófono para captar tu voz.</translation>
    </message>
    <message>
        <source>Permission lost. Open Halvoro&apos;s Settings to re-enable it.</source>
        <translation>Se perdió un permiso. Abre la configuración de Halvoro para volver a activarlo.</translation>
    </message>
    <message>
        <source>Injection is unavailable. Please relaunch.</source>
        <translation>No se puede insertar texto. Reinicia la app.</translation>
    </message>
    <message>
        <source>Couldn&apos;t verify the text landed here.</source>
        <translation>No se pudo comprobar que el texto llegara aquí.</translation>
    </message>
    <message>
        <source>Accessibility access is required</source>
        <translation>Se necesita acceso de accesibilidad</translation>
    </message>
    <message>
        <source>Halvoro needs Accessibility to insert the cleaned text at your cursor.</source>
        <translation>Halvoro necesita la accesibilidad para insertar el texto limpio en el cursor.</translation>
    </message>
    <message>
        <source>Set a translation language in Voice &amp; Language settings first.</source>
        <translation>Primero elige un idioma de traducción en los ajustes de Voz e idioma.</translation>
    </message>
    <message>
        <source>Didn&apos;t catch a command — try again.</source>
        <translation>No se entendió la orden; inténtalo de nuevo.</translation>
    </message>
</context>
<context>
    <name>DictionaryExporter</name>
    <message>
        <source>Couldn&apos;t read that file.</source>
        <translation>No se pudo leer ese archivo.</translation>
    </message>
</context>
<context>
    <name>FeedbackClient</name>
    <message>
        <source>Couldn&apos;t reach the service.</source>
        <translation>No se pudo conectar con el servicio.</translation>
    </message>
    <message>
        <source>Couldn&apos;t send feedback.</source>
        <translation>No se pudieron enviar los comentarios.</translation>
    </message>
    <message>
        <source>Feedback is unavailable right now.</source>
        <translation>Los comentarios no están disponibles en este momento.</translation>
    </message>
</context>
<context>
    <name>Halvoro</name>
    <message>
        <source>Correction sync is off.</source>
        <translation>La sincronización de correcciones está desactivada.</translation>
    </message>
    <message>
        <source>Any time</source>
        <translation>Cualquier fecha</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Últimos 7 días</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Últimos 30 días</translation>
    </message>
    <message>
        <source> is already used by another shortcut. </source>
        <translation> ya se usa en otro atajo. </translation>
    </message>
    <message>
        <source>Choose a different key.</source>
        <translation>Elige otra tecla.</translation>
    </message>
    <message>
        <source>Dictation</source>
        <translation>Dictado</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Traducir</translation>
    </message>
    <message>
        <source>Translate → </source>
        <translation>Traducir → </translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Preguntar</translation>
    </message>
    <message>
        <source>Polishing…</source>
        <translation>Puliendo…</translation>
    </message>
    <message>
        <source>Dictate</source>
        <translation>Dictar</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Pulir</translation>
    </message>
    <message>
        <source>Right Super</source>
        <translation>Super derecha</translation>
    </message>
    <message>
        <source>Right Alt</source>
        <translation>Alt derecha</translation>
    </message>
    <message>
        <source>Left Super</source>
        <translation>Super izquierda</translation>
    </message>
    <message>
        <source>Left Alt</source>
        <translation>Alt izquierda</translation>
    </message>
    <message>
        <source>Right Ctrl</source>
        <translation>Ctrl derecha</translation>
    </message>
    <message>
        <source>Right Shift</source>
        <translation>Mayús derecha</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Hold to talk</source>
        <translation>Mantener para hablar</translation>
    </message>
    <message>
        <source>Tap to toggle</source>
        <translation>Pulsar para alternar</translation>
    </message>
    <message>
        <source>The Menu key opens the context menu in most apps. Holding it to talk will fight that menu.</source>
        <translation>La tecla Menú abre el menú contextual en la mayoría de las apps. Si la mantienes pulsada para hablar, chocará con ese menú.</translation>
    </message>
    <message>
        <source>On your keyboard layout Right Alt is AltGr, which types characters such as @ and €. Typing one never starts a dictation, but the shortcut answers a moment later than other keys.</source>
        <translation>En tu distribución de teclado, Alt derecha es AltGr, que escribe caracteres como @ y €. Escribir uno nunca inicia un dictado, pero el atajo responde un momento más tarde que otras teclas.</translation>
    </message>
    <message>
        <source>While Super is held, any other key you press becomes a Super shortcut. Brushing a key mid-sentence could trigger one.</source>
        <translation>Mientras mantienes Super, cualquier otra tecla que pulses se convierte en un atajo con Super. Rozar una tecla a mitad de frase podría activar uno.</translation>
    </message>
    <message>
        <source>While Ctrl is held, other keys become Ctrl shortcuts; some apps and the desktop also bind Ctrl combinations.</source>
        <translation>Mientras mantienes Ctrl, las demás teclas se convierten en atajos con Ctrl; algunas apps y el escritorio también usan combinaciones con Ctrl.</translation>
    </message>
    <message>
        <source>Shift is pressed constantly while typing capitals — in tap-to-toggle it can start/stop recording during normal typing.</source>
        <translation>Mayús se pulsa constantemente al escribir mayúsculas: con pulsar para alternar puede iniciar o detener la grabación mientras escribes.</translation>
    </message>
</context>
<context>
    <name>Injector</name>
    <message>
        <source>Turn on assistive technologies in your desktop&apos;s accessibility settings, then try again.</source>
        <translation>Activa las tecnologías de asistencia en la configuración de accesibilidad del escritorio y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Cancelled before text could be inserted.</source>
        <translation>Se canceló antes de insertar el texto.</translation>
    </message>
    <message>
        <source>Couldn&apos;t insert the text into the focused field.</source>
        <translation>No se pudo insertar el texto en el campo activo.</translation>
    </message>
    <message>
        <source>Your earlier clipboard was pasted instead of the text.</source>
        <translation>Se pegó tu portapapeles anterior en lugar del texto.</translation>
    </message>
</context>
<context>
    <name>KeychainSessionStorage</name>
    <message>
        <source>Couldn&apos;t access your saved sign-in. Please sign in again.</source>
        <translation>No se pudo acceder a tu inicio de sesión guardado. Vuelve a iniciar sesión.</translation>
    </message>
</context>
<context>
    <name>LocalStore</name>
    <message>
        <source>Couldn&apos;t open local storage. Some history and dictionary features may be unavailable.</source>
        <translation>No se pudo abrir el almacenamiento local. Es posible que algunas funciones del historial y del diccionario no estén disponibles.</translation>
    </message>
    <message>
        <source>Couldn&apos;t open local storage.</source>
        <translation>No se pudo abrir el almacenamiento local.</translation>
    </message>
</context>
<context>
    <name>OAuthCallback</name>
    <message>
        <source>Google sign-in didn&apos;t complete. Please try again.</source>
        <translation>No se completó el inicio de sesión con Google. Inténtalo de nuevo.</translation>
    </message>
</context>
<context>
    <name>ProxyErrorCatalog</name>
    <message>
        <source>error.validation_error</source>
        <extracomment>That request couldn’t be processed. Please try again.</extracomment>
        <translation>No se pudo procesar la solicitud. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>error.unauthorized</source>
        <extracomment>Your session expired — sign in again.</extracomment>
        <translation>Tu sesión ha caducado. Vuelve a iniciar sesión.</translation>
    </message>
    <message>
        <source>error.concurrency_limit</source>
        <extracomment>Too many dictations at once. Finish one and try again.</extracomment>
        <translation>Demasiados dictados a la vez. Termina uno e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>error.rate_limited</source>
        <extracomment>Too many requests. Wait a moment and try again.</extracomment>
        <translation>Demasiadas solicitudes. Espera un momento e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>error.not_configured</source>
        <extracomment>The service isn’t available right now. Please try again later.</extracomment>
        <translation>El servicio no está disponible en este momento. Inténtalo más tarde.</translation>
    </message>
    <message>
        <source>error.service_busy</source>
        <extracomment>Halvoro is busy right now. Please try again in a moment.</extracomment>
        <translation>Halvoro está ocupado en este momento. Inténtalo de nuevo en un momento.</translation>
    </message>
    <message>
        <source>error.audio_overflow</source>
        <extracomment>That was too much audio at once. Try a shorter dictation.</extracomment>
        <translation>Era demasiado audio a la vez. Prueba con un dictado más corto.</translation>
    </message>
    <message>
        <source>error.upstream_timeout</source>
        <extracomment>That took too long. Please try again.</extracomment>
        <translation>Tardó demasiado. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>error.upstream_error</source>
        <extracomment>Something went wrong upstream. Please try again.</extracomment>
        <translation>Algo falló en el servidor. Inténtalo de nuevo.</translation>
    </message>
</context>
<context>
    <name>QtAudioInput</name>
    <message>
        <source>The sound server did not open the input in time.</source>
        <translation>El servidor de sonido no abrió la entrada a tiempo.</translation>
    </message>
    <message>
        <source>The input device could not be opened.</source>
        <translation>No se pudo abrir el dispositivo de entrada.</translation>
    </message>
    <message>
        <source>The input device could not be read.</source>
        <translation>No se pudo leer el dispositivo de entrada.</translation>
    </message>
    <message>
        <source>The input device delivered no data.</source>
        <translation>El dispositivo de entrada no envió datos.</translation>
    </message>
    <message>
        <source>The input device is not usable.</source>
        <translation>No se puede usar el dispositivo de entrada.</translation>
    </message>
</context>
<context>
    <name>StartGiveUpNotice</name>
    <message>
        <source>Halvoro did not answer</source>
        <translation>Halvoro no respondió</translation>
    </message>
    <message>
        <source>Halvoro is already running, but it did not answer, so the link was not opened. Quit Halvoro, or end its process in a task manager, then try again.</source>
        <translation>Halvoro ya se está ejecutando, pero no respondió, así que el enlace no se abrió. Sal de Halvoro, o finaliza su proceso en un administrador de tareas, y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Halvoro is already running, but it did not answer. Quit Halvoro, or end its process in a task manager, then start it again.</source>
        <translation>Halvoro ya se está ejecutando, pero no respondió. Sal de Halvoro, o finaliza su proceso en un administrador de tareas, y vuelve a iniciarlo.</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>SupabaseAuthAPI</name>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>Tu sesión ha caducado. Vuelve a iniciar sesión.</translation>
    </message>
    <message>
        <source>Couldn&apos;t sign you in. Please try again.</source>
        <translation>No se pudo iniciar sesión. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the sign-in service.</source>
        <translation>No se pudo conectar con el servicio de inicio de sesión.</translation>
    </message>
</context>
<context>
    <name>SupabaseTokenProvider</name>
    <message>
        <source>Your session expired — sign in again.</source>
        <translation>Tu sesión ha caducado. Vuelve a iniciar sesión.</translation>
    </message>
    <message>
        <source>Sign in to dictate.</source>
        <translation>Inicia sesión para dictar.</translation>
    </message>
</context>
<context>
    <name>WalkthroughView</name>
    <message>
        <source>Get started</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Let’s go</source>
        <translation>¡Vamos!</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
</context>
<context>
    <name>WebAuthenticationRunner</name>
    <message>
        <source>Couldn&apos;t open Google sign-in.</source>
        <translation>No se pudo abrir el inicio de sesión de Google.</translation>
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
        <translation>Versión</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>Hold a key, speak, get polished text at your cursor.</source>
        <translation>Mantén pulsada una tecla, habla y obtén texto pulido en el cursor.</translation>
    </message>
    <message>
        <source>Help &amp; About</source>
        <translation>Ayuda e información</translation>
    </message>
    <message>
        <source>Version and support.</source>
        <translation>Versión y soporte.</translation>
    </message>
</context>
<context>
    <name>halvoro::AccountPaneView</name>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Usage is counted locally on this computer at v1. Audio is processed and discarded — never stored.</source>
        <translation>En la v1, el uso se cuenta localmente en este equipo. El audio se procesa y se descarta; nunca se guarda.</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Who is signed in on this computer.</source>
        <translation>Quién ha iniciado sesión en este equipo.</translation>
    </message>
</context>
<context>
    <name>halvoro::ActivityContent</name>
    <message>
        <source>Words dictated</source>
        <translation>Palabras dictadas</translation>
    </message>
    <message>
        <source>Dictation time</source>
        <translation>Tiempo de dictado</translation>
    </message>
    <message>
        <source>Speaking speed</source>
        <translation>Velocidad al hablar</translation>
    </message>
    <message>
        <source>Time saved</source>
        <translation>Tiempo ahorrado</translation>
    </message>
</context>
<context>
    <name>halvoro::AnswerPanelController</name>
    <message>
        <source>Halvoro Answer</source>
        <translation>Respuesta de Halvoro</translation>
    </message>
</context>
<context>
    <name>halvoro::AnswerPanelView</name>
    <message>
        <source>Answer</source>
        <translation>Respuesta</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Pregunta</translation>
    </message>
    <message>
        <source>Copy question</source>
        <translation>Copiar pregunta</translation>
    </message>
    <message>
        <source>Copy answer</source>
        <translation>Copiar respuesta</translation>
    </message>
    <message>
        <source>Thinking…</source>
        <translation>Pensando…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>The answer was too long: only its beginning is shown.</source>
        <translation>La respuesta era demasiado larga: solo se muestra el principio.</translation>
    </message>
</context>
<context>
    <name>halvoro::AppDelegate</name>
    <message>
        <source>You&apos;re up to date.</source>
        <translation>Tienes la última versión.</translation>
    </message>
    <message>
        <source>Couldn&apos;t check for updates. Try again later.</source>
        <translation>No se pudo buscar actualizaciones. Inténtalo más tarde.</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>Permission lost. Open Halvoro&apos;s Settings to re-enable it.</source>
        <translation>Se perdió un permiso. Abre la configuración de Halvoro para volver a activarlo.</translation>
    </message>
    <message>
        <source>Turn On</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Abrir configuración</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Halvoro %1 is available.</source>
        <translation>Halvoro %1 está disponible.</translation>
    </message>
    <message>
        <source>You have version %1. The new version is at %2</source>
        <translation>Tienes la versión %1. La nueva versión está en %2</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Abrir página de descarga</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>Couldn&apos;t restart Halvoro. Quit and open it again.</source>
        <translation>No se pudo reiniciar Halvoro. Ciérralo y vuelve a abrirlo.</translation>
    </message>
    <message>
        <source>Sign out of Halvoro?</source>
        <translation>¿Cerrar sesión en Halvoro?</translation>
    </message>
    <message>
        <source>Signing out deletes this computer&apos;s dictation history, saved corrections and dictionary. Your account stays as it is.</source>
        <translation>Al cerrar sesión se eliminan de este equipo el historial de dictado, las correcciones guardadas y el diccionario. Tu cuenta no cambia.</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the update server. Try again later.</source>
        <translation>No se pudo conectar con el servidor de actualizaciones. Inténtalo más tarde.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>halvoro::AppearanceSettingsView</name>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Pick how Halvoro looks.</source>
        <translation>Elige el aspecto de Halvoro.</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>Koi</source>
        <translation>Koi</translation>
    </message>
    <message>
        <source>Light · New</source>
        <translation>Claro · Nuevo</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Clásico</translation>
    </message>
    <message>
        <source>Warm · Original</source>
        <translation>Cálido · Original</translation>
    </message>
    <message>
        <source>Restyles the whole window — sidebar, panes and cards. Koi matches the new look of the Halvoro website; Classic is the look Halvoro started with. Changes apply right away.</source>
        <translation>Cambia el estilo de toda la ventana: barra lateral, paneles y tarjetas. Koi coincide con el nuevo aspecto del sitio web de Halvoro; Clásico es el aspecto original de Halvoro. Los cambios se aplican al instante.</translation>
    </message>
    <message>
        <source>Recording pill</source>
        <translation>Indicador de grabación</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violeta</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monocromo</translation>
    </message>
    <message>
        <source>Waveform style</source>
        <translation>Estilo de onda</translation>
    </message>
    <message>
        <source>Bottom center</source>
        <translation>Abajo al centro</translation>
    </message>
    <message>
        <source>Near cursor</source>
        <translation>Junto al cursor</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Show live transcript</source>
        <translation>Mostrar transcripción en vivo</translation>
    </message>
    <message>
        <source>expand the pill while speaking</source>
        <translation>amplía el indicador mientras hablas</translation>
    </message>
    <message>
        <source>Never plays a sound. Changes apply from the next dictation.</source>
        <translation>Nunca reproduce sonidos. Los cambios se aplican a partir del siguiente dictado.</translation>
    </message>
    <message>
        <source>Answer panel</source>
        <translation>Panel de respuestas</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Auto follows your desktop&apos;s light or dark style.</source>
        <translation>Auto sigue el estilo claro u oscuro del escritorio.</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Panel size</source>
        <translation>Tamaño del panel</translation>
    </message>
    <message>
        <source>Drag the answer panel&apos;s bottom-right corner to resize it; the text scales with it.</source>
        <translation>Arrastra la esquina inferior derecha del panel de respuestas para cambiar su tamaño; el texto se ajusta con él.</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Idioma de la interfaz</translation>
    </message>
    <message>
        <source>Display language</source>
        <translation>Idioma de visualización</translation>
    </message>
    <message>
        <source>the app&apos;s UI text</source>
        <translation>el texto de la app</translation>
    </message>
    <message>
        <source>Halvoro follows your desktop&apos;s language by default. Changing this takes effect after you relaunch.</source>
        <translation>Halvoro usa el idioma del escritorio de forma predeterminada. El cambio se aplica al reiniciar la app.</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <translation>Reiniciar</translation>
    </message>
</context>
<context>
    <name>halvoro::AssistantSettingsView</name>
    <message>
        <source>Assistant</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>Ask questions or edit your selected text on demand.</source>
        <translation>Haz preguntas o edita el texto seleccionado cuando quieras.</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>Cómo funciona</translation>
    </message>
    <message>
        <source>Set the assistant shortcut in the Shortcuts pane.</source>
        <translation>Configura el atajo del asistente en el panel Atajos.</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>Read only when you press the key · capped at 20,000 characters · never passively.</source>
        <translation>Solo se lee cuando pulsas la tecla · máximo 20.000 caracteres · nunca en segundo plano.</translation>
    </message>
</context>
<context>
    <name>halvoro::AuthCoordinator</name>
    <message>
        <source>Enter your email and a password.</source>
        <translation>Introduce tu correo electrónico y una contraseña.</translation>
    </message>
    <message>
        <source>Couldn&apos;t create your account. Please try again.</source>
        <translation>No se pudo crear tu cuenta. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Enter the code from your email.</source>
        <translation>Introduce el código que te enviamos por correo.</translation>
    </message>
    <message>
        <source>That code didn&apos;t work. Please try again.</source>
        <translation>Ese código no funcionó. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Please wait %1s before requesting another code.</source>
        <translation>Espera %1 s antes de solicitar otro código.</translation>
    </message>
    <message>
        <source>Couldn&apos;t resend the code. Please try again.</source>
        <translation>No se pudo reenviar el código. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Enter your email and password.</source>
        <translation>Introduce tu correo electrónico y tu contraseña.</translation>
    </message>
    <message>
        <source>Couldn&apos;t sign you in. Please try again.</source>
        <translation>No se pudo iniciar sesión. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Enter your email address.</source>
        <translation>Introduce tu dirección de correo electrónico.</translation>
    </message>
    <message>
        <source>Couldn&apos;t send a reset code. Please try again.</source>
        <translation>No se pudo enviar un código de restablecimiento. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Enter the code and a new password.</source>
        <translation>Introduce el código y una nueva contraseña.</translation>
    </message>
    <message>
        <source>That code is incorrect or expired. Request a new one.</source>
        <translation>Ese código es incorrecto o ha caducado. Solicita uno nuevo.</translation>
    </message>
    <message>
        <source>Couldn&apos;t set your new password. Request a new code and try again.</source>
        <translation>No se pudo establecer tu nueva contraseña. Solicita un código nuevo y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Google sign-in isn&apos;t available right now.</source>
        <translation>El inicio de sesión con Google no está disponible en este momento.</translation>
    </message>
    <message>
        <source>Google sign-in didn&apos;t complete. Please try again.</source>
        <translation>No se completó el inicio de sesión con Google. Inténtalo de nuevo.</translation>
    </message>
</context>
<context>
    <name>halvoro::ChipRemoveButton</name>
    <message>
        <source>Remove %1</source>
        <translation>Quitar %1</translation>
    </message>
</context>
<context>
    <name>halvoro::DictionaryPaneView</name>
    <message>
        <source>Import…</source>
        <translation>Importar…</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportar…</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>Diccionario</translation>
    </message>
    <message>
        <source>Names, jargon, and brands Halvoro snaps look-alikes to.</source>
        <translation>Nombres, jerga y marcas a los que Halvoro ajusta las palabras parecidas.</translation>
    </message>
    <message>
        <source>Search terms…</source>
        <translation>Buscar términos…</translation>
    </message>
    <message>
        <source>Your terms</source>
        <translation>Tus términos</translation>
    </message>
    <message>
        <source>Edit this term</source>
        <translation>Editar este término</translation>
    </message>
    <message>
        <source>Delete this term</source>
        <translation>Eliminar este término</translation>
    </message>
    <message>
        <source>Suggested from your edits</source>
        <translation>Sugeridos a partir de tus ediciones</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Sounds like</source>
        <translation>Suena como</translation>
    </message>
    <message>
        <source>Spelling</source>
        <translation>Ortografía</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>No terms yet. Add names, jargon, or brand names below.</source>
        <translation>Aún no hay términos. Añade nombres, jerga o marcas abajo.</translation>
    </message>
    <message>
        <source>No terms match “%1”.</source>
        <translation>Ningún término coincide con “%1”.</translation>
    </message>
    <message>
        <source>No suggestions yet. Words you correct repeatedly after dictating will show up here.</source>
        <translation>Aún no hay sugerencias. Aquí aparecerán las palabras que corrijas repetidamente después de dictar.</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>Editar %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Eliminar %1</translation>
    </message>
    <message>
        <source>Add %1 to dictionary</source>
        <translation>Añadir %1 al diccionario</translation>
    </message>
    <message>
        <source>Dismiss suggestion %1</source>
        <translation>Descartar sugerencia %1</translation>
    </message>
    <message>
        <source>Text files (*.txt *.text)</source>
        <translation>Archivos de texto (*.txt *.text)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Couldn&apos;t read that file.</source>
        <translation>No se pudo leer ese archivo.</translation>
    </message>
    <message>
        <source>Plain text (*.txt)</source>
        <translation>Texto sin formato (*.txt)</translation>
    </message>
    <message>
        <source>Couldn&apos;t write the export file.</source>
        <translation>No se pudo escribir el archivo de exportación.</translation>
    </message>
    <message numerus="yes">
        <source>%n terms — snapped to these exact spellings.</source>
        <translation>
            <numerusform>%n término, ajustado a esta ortografía exacta.</numerusform>
            <numerusform>%n términos, ajustados a estas ortografías exactas.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>halvoro::FeedbackComposerView</name>
    <message>
        <source>Send Feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Bug</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Idea</source>
        <translation>Idea</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Sending as %1</source>
        <translation>Se enviará como %1</translation>
    </message>
    <message>
        <source>Sign in to send feedback.</source>
        <translation>Inicia sesión para enviar comentarios.</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Enviando…</translation>
    </message>
</context>
<context>
    <name>halvoro::FeedbackWindowController</name>
    <message>
        <source>Send Feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryModel</name>
    <message>
        <source>Couldn&apos;t load your history.</source>
        <translation>No se pudo cargar tu historial.</translation>
    </message>
    <message>
        <source>Local storage is unavailable.</source>
        <translation>El almacenamiento local no está disponible.</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryPaneView</name>
    <message>
        <source>Text not stored</source>
        <translation>Texto no guardado</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportar…</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Search your dictations…</source>
        <translation>Busca en tus dictados…</translation>
    </message>
    <message>
        <source>Time filter</source>
        <translation>Filtro de fecha</translation>
    </message>
    <message>
        <source>Dictations</source>
        <translation>Dictados</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy this dictation</source>
        <translation>Copiar este dictado</translation>
    </message>
    <message>
        <source>No dictations match.</source>
        <translation>Ningún dictado coincide.</translation>
    </message>
    <message>
        <source>Search matches your stored transcript text only.</source>
        <translation>La búsqueda solo abarca el texto de las transcripciones guardadas.</translation>
    </message>
    <message>
        <source>All apps</source>
        <translation>Todas las apps</translation>
    </message>
    <message>
        <source>All languages</source>
        <translation>Todos los idiomas</translation>
    </message>
    <message>
        <source>App filter</source>
        <translation>Filtro de app</translation>
    </message>
    <message>
        <source>Language filter</source>
        <translation>Filtro de idioma</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>Esta semana</translation>
    </message>
    <message numerus="yes">
        <source>%n dictations</source>
        <translation>
            <numerusform>%n dictado</numerusform>
            <numerusform>%n dictados</numerusform>
        </translation>
    </message>
    <message>
        <source>%1% landed</source>
        <translation>%1% insertados</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n palabra</numerusform>
            <numerusform>%n palabras</numerusform>
        </translation>
    </message>
    <message>
        <source>transcript history on</source>
        <translation>historial de transcripciones activado</translation>
    </message>
    <message>
        <source>transcript history off</source>
        <translation>historial de transcripciones desactivado</translation>
    </message>
    <message>
        <source>Tab-separated text (*.tsv)</source>
        <translation>Texto separado por tabulaciones (*.tsv)</translation>
    </message>
    <message>
        <source>Plain text (*.txt)</source>
        <translation>Texto sin formato (*.txt)</translation>
    </message>
    <message>
        <source>Couldn&apos;t write the export file.</source>
        <translation>No se pudo escribir el archivo de exportación.</translation>
    </message>
</context>
<context>
    <name>halvoro::HistoryRowDelegate</name>
    <message>
        <source>Text not stored — transcript history was off for this session</source>
        <translation>Texto no guardado: el historial de transcripciones estaba desactivado en esta sesión</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n palabra</numerusform>
            <numerusform>%n palabras</numerusform>
        </translation>
    </message>
    <message>
        <source>✓ landed</source>
        <translation>✓ insertado</translation>
    </message>
    <message>
        <source>⚠ not landed</source>
        <translation>⚠ no insertado</translation>
    </message>
    <message>
        <source>Dictation text</source>
        <translation>Texto del dictado</translation>
    </message>
    <message>
        <source>Dictation details</source>
        <translation>Detalles del dictado</translation>
    </message>
</context>
<context>
    <name>halvoro::HomePaneView</name>
    <message>
        <source>Not enough data yet.</source>
        <translation>Aún no hay suficientes datos.</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>Hola de nuevo</translation>
    </message>
    <message>
        <source>Speak naturally, write perfectly.</source>
        <translation>Habla con naturalidad, escribe a la perfección.</translation>
    </message>
    <message>
        <source>Usage data is unavailable</source>
        <translation>Los datos de uso no están disponibles</translation>
    </message>
    <message>
        <source>Local storage couldn&apos;t be opened, so dashboard stats can&apos;t be shown.</source>
        <translation>No se pudo abrir el almacenamiento local, así que no se pueden mostrar las estadísticas del panel.</translation>
    </message>
    <message>
        <source>%1 this week · this device</source>
        <translation>%1 esta semana · este dispositivo</translation>
    </message>
    <message>
        <source>vs typing at %1 WPM</source>
        <translation>frente a escribir a %1 PPM</translation>
    </message>
    <message>
        <source>Injection reliability</source>
        <translation>Fiabilidad de inserción</translation>
    </message>
    <message>
        <source>sent successfully</source>
        <translation>enviados correctamente</translation>
    </message>
    <message>
        <source>Where you dictate</source>
        <translation>Dónde dictas</translation>
    </message>
    <message>
        <source>Language mix</source>
        <translation>Mezcla de idiomas</translation>
    </message>
</context>
<context>
    <name>halvoro::HotkeyTestContent</name>
    <message>
        <source>Test your %1 key</source>
        <translation>Prueba tu tecla %1</translation>
    </message>
    <message>
        <source>Give it a quick press to confirm it works — this is just a test, nothing is recorded.</source>
        <translation>Púlsala brevemente para confirmar que funciona. Es solo una prueba: no se graba nada.</translation>
    </message>
    <message>
        <source>This action doesn’t have a shortcut yet. Set one up to try it here.</source>
        <translation>Esta acción aún no tiene atajo. Configura uno para probarla aquí.</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>Configurar un atajo</translation>
    </message>
    <message>
        <source>Your shortcut works!</source>
        <translation>¡Tu atajo funciona!</translation>
    </message>
    <message>
        <source>Press it now — waiting…</source>
        <translation>Púlsalo ahora; esperando…</translation>
    </message>
    <message>
        <source>Change these anytime in Settings → Shortcuts.</source>
        <translation>Puedes cambiarlos cuando quieras en Configuración → Atajos.</translation>
    </message>
</context>
<context>
    <name>halvoro::IndicatorButton</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminar</translation>
    </message>
</context>
<context>
    <name>halvoro::LanguageHintRow</name>
    <message>
        <source> language hint</source>
        <translation> (sugerencia de idioma)</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Seleccionado</translation>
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
        <translation>Cuenta</translation>
    </message>
</context>
<context>
    <name>halvoro::MicTestContent</name>
    <message>
        <source>Test your microphone</source>
        <translation>Prueba tu micrófono</translation>
    </message>
    <message>
        <source>Say a few words. Do you see the bars move?</source>
        <translation>Di unas palabras. ¿Ves moverse las barras?</translation>
    </message>
    <message>
        <source>No, change microphone</source>
        <translation>No, cambiar de micrófono</translation>
    </message>
    <message>
        <source>Pick your input device in your desktop’s sound settings, then come back.</source>
        <translation>Elige tu dispositivo de entrada en la configuración de sonido del escritorio y vuelve aquí.</translation>
    </message>
</context>
<context>
    <name>halvoro::MiniToggle</name>
    <message>
        <source>On</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
</context>
<context>
    <name>halvoro::ModesShortcutsPanel</name>
    <message>
        <source>Modes &amp; shortcuts</source>
        <translation>Modos y atajos</translation>
    </message>
</context>
<context>
    <name>halvoro::PanePlaceholder</name>
    <message>
        <source>Coming in a later phase.</source>
        <translation>Llegará en una fase posterior.</translation>
    </message>
</context>
<context>
    <name>halvoro::PermissionRow</name>
    <message>
        <source>Granted</source>
        <translation>Concedido</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Abrir configuración</translation>
    </message>
</context>
<context>
    <name>halvoro::PermissionsContent</name>
    <message>
        <source>Grant three permissions</source>
        <translation>Concede tres permisos</translation>
    </message>
    <message>
        <source>Halvoro needs these to hear you, detect your hotkey, and insert text. Grant them once.</source>
        <translation>Halvoro los necesita para oírte, detectar tu tecla de atajo e insertar texto. Concédelos una sola vez.</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>To hear you while you hold the hotkey. Audio is never recorded to disk.</source>
        <translation>Para oírte mientras mantienes pulsada la tecla de atajo. El audio nunca se graba en el disco.</translation>
    </message>
    <message>
        <source>Keyboard access</source>
        <translation>Acceso al teclado</translation>
    </message>
    <message>
        <source>To detect the dictation hotkey globally. We only watch for that one key.</source>
        <translation>Para detectar la tecla de dictado en todo el sistema. Solo vigilamos esa tecla.</translation>
    </message>
    <message>
        <source>Needs an X11 session</source>
        <translation>Requiere una sesión X11</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Accesibilidad</translation>
    </message>
    <message>
        <source>To insert the cleaned text at your cursor. No screen or keystroke logging.</source>
        <translation>Para insertar el texto limpio en el cursor. Sin registro de pantalla ni de pulsaciones.</translation>
    </message>
    <message>
        <source>Accessibility couldn’t be turned on for this session. Turn it on in your desktop’s accessibility settings.</source>
        <translation>No se pudo activar la accesibilidad en esta sesión. Actívala en la configuración de accesibilidad del escritorio.</translation>
    </message>
    <message>
        <source>Keyboard access is granted. Relaunch to finish enabling the hotkey.</source>
        <translation>El acceso al teclado está concedido. Reinicia la app para terminar de activar la tecla de atajo.</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Your privacy</source>
        <translation>Tu privacidad</translation>
    </message>
    <message>
        <source>No audio kept</source>
        <translation>No se guarda el audio</translation>
    </message>
    <message>
        <source>Your voice is processed and discarded — never stored.</source>
        <translation>Tu voz se procesa y se descarta; nunca se guarda.</translation>
    </message>
    <message>
        <source>Never trained on</source>
        <translation>Sin entrenamiento</translation>
    </message>
    <message>
        <source>Your dictation is never used to train models.</source>
        <translation>Tus dictados nunca se usan para entrenar modelos.</translation>
    </message>
    <message>
        <source>On-device history</source>
        <translation>Historial en el equipo</translation>
    </message>
    <message>
        <source>Your history stays on this computer. Only you can see it.</source>
        <translation>Tu historial se queda en este equipo. Solo tú puedes verlo.</translation>
    </message>
</context>
<context>
    <name>halvoro::PersonalizationContent</name>
    <message>
        <source>Personalization</source>
        <translation>Personalización</translation>
    </message>
    <message>
        <source>%1 %2 of 100</source>
        <translation>%1: %2 de 100</translation>
    </message>
    <message>
        <source>How tailored Halvoro is to you</source>
        <translation>Cuánto se adapta Halvoro a ti</translation>
    </message>
</context>
<context>
    <name>halvoro::PolishExplainerContent</name>
    <message>
        <source>Polish: speak rough, get polished writing</source>
        <translation>Pulir: habla sin cuidar la forma y obtén un texto pulido</translation>
    </message>
    <message>
        <source>An optional, off-by-default mode that rewrites what you say into clear, well-phrased prose — clearer words, fixed grammar, smoother sentences. Unlike plain Dictate (which stays faithful, word-for-word), Polish improves *how* it reads while keeping exactly *what* you meant.</source>
        <translation>Un modo opcional, desactivado de forma predeterminada, que reescribe lo que dices en una prosa clara y bien redactada: palabras más precisas, gramática corregida y frases más fluidas. A diferencia de Dictar (que es fiel, palabra por palabra), Pulir mejora *cómo* se lee sin cambiar *lo que* querías decir.</translation>
    </message>
    <message>
        <source>Make it yours</source>
        <translation>Hazlo tuyo</translation>
    </message>
    <message>
        <source>Style Notes</source>
        <translation>Notas de estilo</translation>
    </message>
    <message>
        <source>The real lever. Free-text preferences — sentence length, voice, preferred spellings — that Polish can act on (it may change wording). Sent only with Polish and assistant edits, never with plain dictation.</source>
        <translation>La clave de todo. Preferencias en texto libre (longitud de las frases, voz, grafías preferidas) que Pulir puede aplicar (puede cambiar la redacción). Solo se envían con Pulir y con las ediciones del asistente, nunca con el dictado normal.</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>A lighter touch: formal / neutral / casual adjusts only contractions and punctuation, not word choice. (Plain dictation uses it too.)</source>
        <translation>Un toque más ligero: formal / neutro / informal solo ajusta las contracciones y la puntuación, no la elección de palabras. (El dictado normal también lo usa).</translation>
    </message>
    <message>
        <source>Turn it on when you want it</source>
        <translation>Actívalo cuando lo necesites</translation>
    </message>
    <message>
        <source>Enable “Polished phrasing” and write your Style Notes in Writing &amp; Style. If you’ll use it often, add a dedicated Polish shortcut in Settings → Shortcuts.</source>
        <translation>Activa “Redacción pulida” y escribe tus notas de estilo en Escritura y estilo. Si lo vas a usar a menudo, añade un atajo propio para Pulir en Configuración → Atajos.</translation>
    </message>
    <message>
        <source>Open Writing &amp; Style</source>
        <translation>Abrir Escritura y estilo</translation>
    </message>
</context>
<context>
    <name>halvoro::PracticeContent</name>
    <message>
        <source>Try dictating</source>
        <translation>Prueba a dictar</translation>
    </message>
    <message>
        <source>Try translating</source>
        <translation>Prueba a traducir</translation>
    </message>
    <message>
        <source>Try asking</source>
        <translation>Prueba a preguntar</translation>
    </message>
    <message>
        <source>Try polishing</source>
        <translation>Prueba a pulir</translation>
    </message>
    <message>
        <source>Speak naturally — Halvoro removes filler, applies your corrections, and keeps every language exactly as you said it.</source>
        <translation>Habla con naturalidad: Halvoro quita las muletillas, aplica tus correcciones y mantiene cada idioma exactamente como lo dijiste.</translation>
    </message>
    <message>
        <source>Speak in any language; Halvoro inserts a clean translation in the target language you choose below.</source>
        <translation>Habla en cualquier idioma; Halvoro inserta una traducción limpia en el idioma de destino que elijas abajo.</translation>
    </message>
    <message>
        <source>Press your shortcut anywhere, anytime — no cursor needed — and get a quick answer.</source>
        <translation>Pulsa tu atajo donde y cuando quieras (no hace falta cursor) y obtén una respuesta rápida.</translation>
    </message>
    <message>
        <source>Say a rough, casual line and compare the preview — Halvoro rewrites it into clear, well-phrased prose that still means exactly what you said.</source>
        <translation>Di una frase informal y sin pulir y compara la vista previa: Halvoro la reescribe en una prosa clara y bien redactada que sigue diciendo exactamente lo mismo.</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Elegir…</translation>
    </message>
    <message>
        <source>Translate into</source>
        <translation>Traducir a</translation>
    </message>
    <message>
        <source>Read in</source>
        <translation>Leer en</translation>
    </message>
    <message>
        <source>This action doesn’t have a shortcut yet. Set one up to try it here.</source>
        <translation>Esta acción aún no tiene atajo. Configura uno para probarla aquí.</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>Configurar un atajo</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>Inicia sesión desde la ventana principal para probarlo en directo.</translation>
    </message>
    <message>
        <source>Choose a language above, then press your shortcut to try it.</source>
        <translation>Elige un idioma arriba y pulsa tu atajo para probarlo.</translation>
    </message>
    <message>
        <source>Press your shortcut and say this in any language:</source>
        <translation>Pulsa tu atajo y di esto en cualquier idioma:</translation>
    </message>
    <message>
        <source>Press your shortcut and read this aloud:</source>
        <translation>Pulsa tu atajo y lee esto en voz alta:</translation>
    </message>
    <message>
        <source>Change shortcut</source>
        <translation>Cambiar atajo</translation>
    </message>
    <message>
        <source>Ask anything</source>
        <translation>Pregunta lo que quieras</translation>
    </message>
</context>
<context>
    <name>halvoro::PracticePreviewPanel</name>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Your result will appear here.</source>
        <translation>Tu resultado aparecerá aquí.</translation>
    </message>
    <message>
        <source>Cleaning that up…</source>
        <translation>Limpiando el texto…</translation>
    </message>
    <message>
        <source>You said</source>
        <translation>Dijiste</translation>
    </message>
    <message>
        <source>Halvoro wrote</source>
        <translation>Halvoro escribió</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Respuesta</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>Escuchando…</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>Procesando…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>halvoro::PrivacySettingsView</name>
    <message>
        <source>On-device history</source>
        <translation>Historial en el equipo</translation>
    </message>
    <message>
        <source>Keep transcript history</source>
        <translation>Guardar historial de transcripciones</translation>
    </message>
    <message>
        <source>local only — powers History &amp; suggestions</source>
        <translation>solo local: alimenta el Historial y las sugerencias</translation>
    </message>
    <message>
        <source>Off by default (ADR-004). When off, the local log keeps only metadata (app, language, success) and correction capture stores nothing. Audio is never stored. Nothing is uploaded.</source>
        <translation>Desactivado de forma predeterminada (ADR-004). Si está desactivado, el registro local solo guarda metadatos (app, idioma, éxito) y la captura de correcciones no almacena nada. El audio nunca se guarda. No se sube nada.</translation>
    </message>
    <message>
        <source>Clear on-device data</source>
        <translation>Borrar datos del equipo</translation>
    </message>
    <message>
        <source>Removes the local dictation log and captured corrections now. Your personal dictionary is kept; history older than 90 days clears automatically.</source>
        <translation>Elimina ahora el registro local de dictados y las correcciones capturadas. Tu diccionario personal se conserva; el historial de más de 90 días se borra automáticamente.</translation>
    </message>
    <message>
        <source>Clear history &amp; data…</source>
        <translation>Borrar historial y datos…</translation>
    </message>
    <message>
        <source>Privacy &amp; Data</source>
        <translation>Privacidad y datos</translation>
    </message>
    <message>
        <source>You&apos;re in control; we keep as little as possible.</source>
        <translation>Tú tienes el control; guardamos lo mínimo posible.</translation>
    </message>
    <message>
        <source>Clear on-device dictation history and corrections?</source>
        <translation>¿Borrar el historial de dictado y las correcciones de este equipo?</translation>
    </message>
    <message>
        <source>This can&apos;t be undone. Your personal dictionary is not affected.</source>
        <translation>Esta acción no se puede deshacer. Tu diccionario personal no se verá afectado.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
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
        <translation>Pregunta sobre lo que seleccionas</translation>
    </message>
    <message>
        <source>Rewrite what you select</source>
        <translation>Reescribe lo que seleccionas</translation>
    </message>
    <message>
        <source>Hit a word you don&apos;t know? Select it, press your Ask shortcut, and ask about it — Halvoro explains it without touching your text. Try the highlighted term:</source>
        <translation>¿Te encuentras una palabra que no conoces? Selecciónala, pulsa tu atajo de Preguntar y pregunta por ella: Halvoro te la explica sin tocar tu texto. Prueba con el término resaltado:</translation>
    </message>
    <message>
        <source>Select text anywhere, press your Ask shortcut, and say how to change it — Halvoro replaces it with the rewrite. Try it on this draft:</source>
        <translation>Selecciona texto en cualquier lugar, pulsa tu atajo de Preguntar y di cómo cambiarlo: Halvoro lo sustituye por la nueva versión. Pruébalo con este borrador:</translation>
    </message>
    <message>
        <source>Ask in</source>
        <translation>Preguntar en</translation>
    </message>
    <message>
        <source>This needs your Ask shortcut. Set one up to try it here.</source>
        <translation>Necesitas tu atajo de Preguntar. Configura uno para probarlo aquí.</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>Configurar un atajo</translation>
    </message>
    <message>
        <source>Select “%1” above, press your shortcut, and ask:</source>
        <translation>Selecciona “%1” arriba, pulsa tu atajo y pregunta:</translation>
    </message>
    <message>
        <source>Select the draft above, press your shortcut, and say:</source>
        <translation>Selecciona el borrador de arriba, pulsa tu atajo y di:</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>Inicia sesión desde la ventana principal para probarlo en directo.</translation>
    </message>
</context>
<context>
    <name>halvoro::SettingsModel</name>
    <message>
        <source>Local storage is unavailable.</source>
        <translation>El almacenamiento local no está disponible.</translation>
    </message>
    <message>
        <source>Keep at least one language selected.</source>
        <translation>Mantén al menos un idioma seleccionado.</translation>
    </message>
    <message>
        <source>Enter a language code (e.g. tl).</source>
        <translation>Introduce un código de idioma (p. ej., tl).</translation>
    </message>
    <message>
        <source>“%1” isn’t a valid language code (try en, zh, or pt-BR).</source>
        <translation>“%1” no es un código de idioma válido (prueba con en, zh o pt-BR).</translation>
    </message>
    <message>
        <source>Already in the list.</source>
        <translation>Ya está en la lista.</translation>
    </message>
    <message>
        <source>Style notes are %1 characters — the limit is %2. Trim them and press Apply again; nothing was saved.</source>
        <translation>Las notas de estilo tienen %1 caracteres y el límite es %2. Acórtalas y vuelve a pulsar Aplicar; no se guardó nada.</translation>
    </message>
    <message>
        <source>Enter the app&apos;s ID (e.g. org.gnome.Evolution).</source>
        <translation>Introduce el ID de la app (p. ej., org.gnome.Evolution).</translation>
    </message>
    <message>
        <source>An app ID can&apos;t contain spaces.</source>
        <translation>Un ID de app no puede contener espacios.</translation>
    </message>
    <message>
        <source>Choose formal, neutral, or casual for the app override.</source>
        <translation>Elige formal, neutro o informal para la excepción de la app.</translation>
    </message>
    <message>
        <source>No sound settings program was found. Choose an input device in your desktop&apos;s sound settings.</source>
        <translation>No se encontró ningún programa de configuración de sonido. Elige un dispositivo de entrada en la configuración de sonido del escritorio.</translation>
    </message>
    <message>
        <source>Accessibility couldn&apos;t be turned on. Turn on assistive technologies in your desktop&apos;s accessibility settings, then press Re-check.</source>
        <translation>No se pudo activar la accesibilidad. Activa las tecnologías de asistencia en la configuración de accesibilidad del escritorio y pulsa Comprobar.</translation>
    </message>
    <message>
        <source>Listening to keys needs an X11 session. Sign in to an X11 session to use the shortcuts.</source>
        <translation>Para escuchar las teclas se necesita una sesión X11. Inicia una sesión X11 para usar los atajos.</translation>
    </message>
    <message>
        <source>Cleared on-device dictation history and corrections.</source>
        <translation>Se borraron el historial de dictado y las correcciones de este equipo.</translation>
    </message>
    <message>
        <source>Couldn&apos;t clear stored data.</source>
        <translation>No se pudieron borrar los datos guardados.</translation>
    </message>
    <message>
        <source>Enter the word or phrase as it&apos;s heard.</source>
        <translation>Escribe la palabra o frase tal como se oye.</translation>
    </message>
    <message>
        <source>Enter the correct spelling to use.</source>
        <translation>Escribe la ortografía correcta que se usará.</translation>
    </message>
    <message>
        <source>Couldn&apos;t load the dictionary.</source>
        <translation>No se pudo cargar el diccionario.</translation>
    </message>
    <message>
        <source>“%1” is already in your dictionary.</source>
        <translation>“%1” ya está en tu diccionario.</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the term.</source>
        <translation>No se pudo guardar el término.</translation>
    </message>
    <message>
        <source>Another term already uses that wording.</source>
        <translation>Otro término ya usa esas palabras.</translation>
    </message>
    <message>
        <source>That term no longer exists.</source>
        <translation>Ese término ya no existe.</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the changes.</source>
        <translation>No se pudieron guardar los cambios.</translation>
    </message>
    <message>
        <source>Couldn&apos;t delete the term.</source>
        <translation>No se pudo eliminar el término.</translation>
    </message>
    <message>
        <source>Couldn&apos;t load suggestions.</source>
        <translation>No se pudieron cargar las sugerencias.</translation>
    </message>
    <message>
        <source>skipped %1 duplicate</source>
        <translation>%1 duplicado omitido</translation>
    </message>
    <message>
        <source>skipped %1 duplicates</source>
        <translation>%1 duplicados omitidos</translation>
    </message>
    <message>
        <source>Imported %1 term</source>
        <translation>Se importó %1 término</translation>
    </message>
    <message>
        <source>Imported %1 terms</source>
        <translation>Se importaron %1 términos</translation>
    </message>
    <message>
        <source>%1, %2.</source>
        <translation>%1, %2.</translation>
    </message>
    <message>
        <source>Imported %1, %2; %3 couldn&apos;t be saved (storage error).</source>
        <translation>Importados: %1, %2; %3 no se pudieron guardar (error de almacenamiento).</translation>
    </message>
</context>
<context>
    <name>halvoro::ShortcutsPaneView</name>
    <message>
        <source>Clean dictation at your cursor</source>
        <translation>Dictado limpio en el cursor</translation>
    </message>
    <message>
        <source>Dictate and translate in one step</source>
        <translation>Dicta y traduce en un solo paso</translation>
    </message>
    <message>
        <source>Ask, or edit your selection</source>
        <translation>Pregunta o edita tu selección</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>Redacción pulida</translation>
    </message>
    <message>
        <source>Activation</source>
        <translation>Activación</translation>
    </message>
    <message>
        <source>Tap to start, tap to stop</source>
        <translation>Pulsar para iniciar y detener</translation>
    </message>
    <message>
        <source>Hold to talk</source>
        <translation>Mantener para hablar</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Each action gets its own key. Duplicate keys are blocked.</source>
        <translation>Cada acción tiene su propia tecla. No se permiten teclas duplicadas.</translation>
    </message>
    <message>
        <source>No shortcuts yet — add one below.</source>
        <translation>Aún no hay atajos; añade uno abajo.</translation>
    </message>
    <message>
        <source>Add a shortcut</source>
        <translation>Añadir un atajo</translation>
    </message>
    <message>
        <source>Add a second binding for an action to give it more than one key.</source>
        <translation>Añade una segunda asignación a una acción para darle más de una tecla.</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Atajos</translation>
    </message>
    <message>
        <source>Independent, rebindable hotkeys — tap to start, tap to stop.</source>
        <translation>Teclas de atajo independientes y reasignables: pulsa para empezar, pulsa para detener.</translation>
    </message>
    <message>
        <source>%1 key</source>
        <translation>Tecla de %1</translation>
    </message>
    <message>
        <source>%1 on</source>
        <translation>%1 activado</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>%1 on Home</source>
        <translation>%1 en Inicio</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Remove this shortcut</source>
        <translation>Quitar este atajo</translation>
    </message>
    <message>
        <source>Remove the %1 shortcut on %2</source>
        <translation>Quitar el atajo de %1 en %2</translation>
    </message>
    <message>
        <source>How a shortcut press behaves. Right Alt is recommended for tap-to-toggle.</source>
        <translation>Cómo responde un atajo al pulsarlo. Para pulsar para alternar se recomienda Alt derecha.</translation>
    </message>
    <message>
        <source>Add a shortcut for %1</source>
        <translation>Añadir un atajo de %1</translation>
    </message>
</context>
<context>
    <name>halvoro::ShowcaseContent</name>
    <message>
        <source>Filler words, gone</source>
        <translation>Adiós a las muletillas</translation>
    </message>
    <message>
        <source>Lists, formatted for you</source>
        <translation>Listas con formato automático</translation>
    </message>
    <message>
        <source>Read it with the “um”s and “嗯”s — Halvoro drops the filler automatically.</source>
        <translation>Léelo con los “eh” y los “嗯”: Halvoro quita las muletillas automáticamente.</translation>
    </message>
    <message>
        <source>This needs your Dictate shortcut. Set one up to try it here.</source>
        <translation>Necesitas tu atajo de Dictar. Configura uno para probarlo aquí.</translation>
    </message>
    <message>
        <source>Set up a shortcut</source>
        <translation>Configurar un atajo</translation>
    </message>
    <message>
        <source>Press your shortcut and read this aloud:</source>
        <translation>Pulsa tu atajo y lee esto en voz alta:</translation>
    </message>
    <message>
        <source>Change shortcut</source>
        <translation>Cambiar atajo</translation>
    </message>
    <message>
        <source>Sign in from the main window to try this live.</source>
        <translation>Inicia sesión desde la ventana principal para probarlo en directo.</translation>
    </message>
    <message>
        <source>Say “first… second… third…” and watch Halvoro lay it out as a numbered list.</source>
        <translation>Di “primero… segundo… tercero…” y mira cómo Halvoro lo convierte en una lista numerada.</translation>
    </message>
</context>
<context>
    <name>halvoro::SidebarView</name>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Sin sesión iniciada</translation>
    </message>
    <message>
        <source>Halvoro</source>
        <translation>Halvoro</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>Diccionario</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Atajos</translation>
    </message>
    <message>
        <source>Voice &amp; Language</source>
        <translation>Voz e idioma</translation>
    </message>
    <message>
        <source>Writing &amp; Style</source>
        <translation>Escritura y estilo</translation>
    </message>
    <message>
        <source>Assistant</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Privacy &amp; Data</source>
        <translation>Privacidad y datos</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Help &amp; About</source>
        <translation>Ayuda e información</translation>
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
        <translation>Continuar con Google</translation>
    </message>
    <message>
        <source>or</source>
        <translation>o</translation>
    </message>
    <message>
        <source>you@example.com</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>123456</source>
        <translation>123456</translation>
    </message>
    <message>
        <source>New password (8+ characters)</source>
        <translation>Nueva contraseña (mín. 8 caracteres)</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>Reenviar código</translation>
    </message>
    <message>
        <source>Use a different email</source>
        <translation>Usar otro correo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>Crear cuenta</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>¿Olvidaste tu contraseña?</translation>
    </message>
    <message>
        <source>Already have an account? Sign in</source>
        <translation>¿Ya tienes cuenta? Inicia sesión</translation>
    </message>
    <message>
        <source>Back to sign in</source>
        <translation>Volver a iniciar sesión</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>Hola de nuevo</translation>
    </message>
    <message>
        <source>Sign in to keep dictating.</source>
        <translation>Inicia sesión para seguir dictando.</translation>
    </message>
    <message>
        <source>Create your account</source>
        <translation>Crea tu cuenta</translation>
    </message>
    <message>
        <source>Your voice, perfectly written.</source>
        <translation>Tu voz, perfectamente escrita.</translation>
    </message>
    <message>
        <source>Check your email</source>
        <translation>Revisa tu correo</translation>
    </message>
    <message>
        <source>Enter the 6-digit code we sent you.</source>
        <translation>Introduce el código de 6 dígitos que te enviamos.</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Reset your password</source>
        <translation>Restablece tu contraseña</translation>
    </message>
    <message>
        <source>We&apos;ll email you a 6-digit reset code.</source>
        <translation>Te enviaremos por correo un código de restablecimiento de 6 dígitos.</translation>
    </message>
    <message>
        <source>Send reset code</source>
        <translation>Enviar código</translation>
    </message>
    <message>
        <source>Set a new password</source>
        <translation>Establece una nueva contraseña</translation>
    </message>
    <message>
        <source>Enter the code we sent and a new password.</source>
        <translation>Introduce el código que te enviamos y una nueva contraseña.</translation>
    </message>
    <message>
        <source>Set new password</source>
        <translation>Guardar contraseña</translation>
    </message>
    <message>
        <source>Password (8+ characters)</source>
        <translation>Contraseña (mín. 8 caracteres)</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nueva contraseña</translation>
    </message>
</context>
<context>
    <name>halvoro::Spinner</name>
    <message>
        <source>In progress</source>
        <translation>En curso</translation>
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
        <translation>Abrir Halvoro</translation>
    </message>
    <message>
        <source>Sign In…</source>
        <translation>Iniciar sesión…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Configuración…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message>
        <source>Welcome Guide…</source>
        <translation>Guía de bienvenida…</translation>
    </message>
    <message>
        <source>Send Feedback…</source>
        <translation>Enviar comentarios…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Sign Out (%1)</source>
        <translation>Cerrar sesión (%1)</translation>
    </message>
</context>
<context>
    <name>halvoro::StatusPill</name>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
</context>
<context>
    <name>halvoro::StyleSettingsView</name>
    <message>
        <source>Remove tone override for %1</source>
        <translation>Quitar la excepción de tono de %1</translation>
    </message>
    <message>
        <source>Remove this override</source>
        <translation>Quitar esta excepción</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Writing &amp; Style</source>
        <translation>Escritura y estilo</translation>
    </message>
    <message>
        <source>Optional generative touches — off by default; they never alter the faithful path.</source>
        <translation>Retoques generativos opcionales, desactivados de forma predeterminada; nunca alteran el modo fiel.</translation>
    </message>
    <message>
        <source>Polished phrasing</source>
        <translation>Redacción pulida</translation>
    </message>
    <message>
        <source>non-faithful — rewrites for clarity</source>
        <translation>no fiel: reescribe para mayor claridad</translation>
    </message>
    <message>
        <source>Rewrites your words for clarity — output is no longer word-for-word what you said. While translation is on, translation applies instead.</source>
        <translation>Reescribe tus palabras para que sean más claras: el resultado ya no es literalmente lo que dijiste. Si la traducción está activada, se aplica la traducción en su lugar.</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>Contractions and punctuation only — never word choice.</source>
        <translation>Solo contracciones y puntuación, nunca la elección de palabras.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Global tone</source>
        <translation>Tono global</translation>
    </message>
    <message>
        <source>Per-app tone</source>
        <translation>Tono por app</translation>
    </message>
    <message>
        <source>No per-app overrides. Add one below — it wins over the global tone.</source>
        <translation>No hay excepciones por app. Añade una abajo; tiene prioridad sobre el tono global.</translation>
    </message>
    <message>
        <source>App ID (e.g. org.mozilla.Thunderbird)</source>
        <translation>ID de app (p. ej., org.mozilla.Thunderbird)</translation>
    </message>
    <message>
        <source>App ID</source>
        <translation>ID de app</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Style notes</source>
        <translation>Notas de estilo</translation>
    </message>
    <message>
        <source>Sent only with polished phrasing and assistant edits — never with plain dictation.</source>
        <translation>Solo se envían con la redacción pulida y las ediciones del asistente, nunca con el dictado normal.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Translation target</source>
        <translation>Idioma de destino</translation>
    </message>
    <message>
        <source>Translate dictation into</source>
        <translation>Traducir el dictado a</translation>
    </message>
    <message>
        <source>for the Translate shortcut</source>
        <translation>para el atajo de Traducir</translation>
    </message>
    <message>
        <source>Off by default. When set, the Translate shortcut cleans and translates into this language via the assistant service — instead of the faithful word-for-word path.</source>
        <translation>Desactivado de forma predeterminada. Si se establece, el atajo de Traducir limpia y traduce a este idioma mediante el servicio del asistente, en lugar de seguir el modo fiel palabra por palabra.</translation>
    </message>
    <message>
        <source>Chinese output script</source>
        <translation>Escritura del chino</translation>
    </message>
    <message>
        <source>Output glyphs, not vocabulary (ADR-010).</source>
        <translation>Cambia los caracteres, no el vocabulario (ADR-010).</translation>
    </message>
    <message>
        <source>Simplified 简体</source>
        <translation>Simplificado 简体</translation>
    </message>
    <message>
        <source>Traditional 繁體</source>
        <translation>Tradicional 繁體</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Escritura</translation>
    </message>
    <message>
        <source>A glyph-only conversion after cleanup — your words and any non-Chinese text are unchanged.</source>
        <translation>Conversión solo de caracteres tras la limpieza: tus palabras y cualquier texto que no esté en chino no cambian.</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 caracteres</translation>
    </message>
    <message>
        <source>Tone for a new app</source>
        <translation>Tono para una app nueva</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionController</name>
    <message>
        <source>Add to dictionary?</source>
        <translation>¿Añadir al diccionario?</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionRowDelegate</name>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>heard as “%1” · corrected %2×</source>
        <translation>se oyó como “%1” · corregido %2×</translation>
    </message>
    <message>
        <source>Suggested spelling</source>
        <translation>Ortografía sugerida</translation>
    </message>
    <message>
        <source>Suggestion details</source>
        <translation>Detalles de la sugerencia</translation>
    </message>
</context>
<context>
    <name>halvoro::SuggestionView</name>
    <message>
        <source>Add to dictionary?</source>
        <translation>¿Añadir al diccionario?</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
</context>
<context>
    <name>halvoro::SummaryContent</name>
    <message>
        <source>Speak, don’t type</source>
        <translation>Habla, no escribas</translation>
    </message>
    <message>
        <source>You’re all set. Press a shortcut in any app and start talking.</source>
        <translation>Ya está todo listo. Pulsa un atajo en cualquier app y empieza a hablar.</translation>
    </message>
    <message>
        <source>Change these anytime in Settings → Shortcuts.</source>
        <translation>Puedes cambiarlos cuando quieras en Configuración → Atajos.</translation>
    </message>
</context>
<context>
    <name>halvoro::TermRowDelegate</name>
    <message>
        <source>sounds like “%1”</source>
        <translation>suena como “%1”</translation>
    </message>
    <message>
        <source>suggested</source>
        <translation>sugerido</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>manual</translation>
    </message>
    <message>
        <source>Term</source>
        <translation>Término</translation>
    </message>
    <message>
        <source>Sounds like</source>
        <translation>Suena como</translation>
    </message>
</context>
<context>
    <name>halvoro::VoiceLanguageSettingsView</name>
    <message>
        <source>Voice &amp; Language</source>
        <translation>Voz e idioma</translation>
    </message>
    <message>
        <source>The languages you dictate in, and the permissions Halvoro needs.</source>
        <translation>Los idiomas en los que dictas y los permisos que necesita Halvoro.</translation>
    </message>
    <message>
        <source>Spoken languages</source>
        <translation>Idiomas hablados</translation>
    </message>
    <message>
        <source>ASR hints — the languages you dictate in. Changes apply from the next dictation.</source>
        <translation>Pistas para el reconocimiento de voz: los idiomas en los que dictas. Los cambios se aplican a partir del siguiente dictado.</translation>
    </message>
    <message>
        <source>Filter languages</source>
        <translation>Filtrar idiomas</translation>
    </message>
    <message>
        <source>No matches — use the Other field below for codes not listed.</source>
        <translation>Sin resultados: usa el campo Otro de abajo para los códigos que no aparecen.</translation>
    </message>
    <message>
        <source>Other — code (e.g. gd)</source>
        <translation>Otro: código (p. ej., gd)</translation>
    </message>
    <message>
        <source>Other language code</source>
        <translation>Otro código de idioma</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <source>Halvoro needs all three to dictate.</source>
        <translation>Halvoro necesita los tres para dictar.</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>Open your desktop&apos;s sound settings</source>
        <translation>Abrir la configuración de sonido del escritorio</translation>
    </message>
    <message>
        <source>Keyboard access</source>
        <translation>Acceso al teclado</translation>
    </message>
    <message>
        <source>Needs an X11 session</source>
        <translation>Requiere una sesión X11</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Accesibilidad</translation>
    </message>
    <message>
        <source>Re-check</source>
        <translation>Comprobar</translation>
    </message>
    <message>
        <source>Selected: </source>
        <translation>Seleccionados: </translation>
    </message>
    <message>
        <source>Selected languages: </source>
        <translation>Idiomas seleccionados: </translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughPermissionRow</name>
    <message>
        <source>Granted</source>
        <translation>Concedido</translation>
    </message>
    <message>
        <source>Grant</source>
        <translation>Conceder</translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughView</name>
    <message>
        <source>Skip</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
</context>
<context>
    <name>halvoro::WalkthroughWindow</name>
    <message>
        <source>Welcome to Halvoro</source>
        <translation>Te damos la bienvenida a Halvoro</translation>
    </message>
</context>
<context>
    <name>halvoro::WelcomeContent</name>
    <message>
        <source>Welcome to Halvoro</source>
        <translation>Te damos la bienvenida a Halvoro</translation>
    </message>
    <message>
        <source>Dictate</source>
        <translation>Dictar</translation>
    </message>
    <message>
        <source>Speak naturally — Halvoro cleans up the filler and punctuation.</source>
        <translation>Habla con naturalidad: Halvoro limpia las muletillas y la puntuación.</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Traducir</translation>
    </message>
    <message>
        <source>Say it in one language, insert it in another.</source>
        <translation>Dilo en un idioma e insértalo en otro.</translation>
    </message>
    <message>
        <source>Ask &amp; Polish</source>
        <translation>Preguntar y Pulir</translation>
    </message>
    <message>
        <source>Get quick answers or rewrite what you wrote, by voice.</source>
        <translation>Obtén respuestas rápidas o reescribe lo que escribiste, con tu voz.</translation>
    </message>
</context>
</TS>
