/** The dictation's own pt-BR texts, in one place. */
export const VoiceTexts = {
  engineOnDevice: 'No dispositivo',
  engineBrowser: 'Reconhecimento do navegador',
  engineServer: 'Whisper',

  permission: 'Permita o microfone nas configurações para usar o ditado.',
  stopped: 'O reconhecimento parou. Você pode gravar novamente para transcrever.',
  unsupported: 'Este ambiente não permite gravação. Você pode usar o ditado do teclado.',
  recordingFailed: 'A gravação falhou. Seu rascunho foi preservado.',

  dictate: 'Ditar mensagem',
  stopDictation: 'Parar ditado',
  recordToTranscribe: 'Gravar para transcrever',
  cancel: 'Cancelar ditado',

  preparing: 'Preparando o microfone…',
  listening: (engine: string) => `Pode falar · ${engine}`,
  transcribing: 'Transcrevendo a gravação…',
} as const;
