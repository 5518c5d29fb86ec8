/** The start dialog's durations, in minutes, with their labels. */
export const DURATION_PRESETS = [
  { minutes: 5, label: 'Começar' },
  { minutes: 10, label: 'Foco breve' },
  { minutes: 15, label: 'Foco contínuo' },
  { minutes: 20, label: 'Foco estendido' },
] as const;

export const DEFAULT_PRESET_MINUTES = 20;

/** Longer than this a session was probably forgotten; at most this much is logged. */
export const MAX_LOGGED_MINUTES = 240;

export const TOAST_MS = 6000;
export const TICK_MS = 1000;

export const FocusText = {
  replaceRunning: (minutes: number) =>
    `Já há uma Sessão de foco em curso. Deseja descartar (perdendo ${minutes}min decorridos) e iniciar nova?`,
  replaceRunningConfirm: 'Descartar e iniciar',
  startFailed: 'Falha ao iniciar Sessão de foco: ',
  started: (minutes: number) => `Sessão de foco de ${minutes}min iniciada: o cronômetro corre no topo.`,
  forgotten: (minutes: number) =>
    `Sessão de foco esteve aberta por ${Math.floor(minutes / 60)}h ${minutes % 60}min: provavelmente esquecida. Vou registrar 4h (máximo razoável). Continuar?`,
  forgottenConfirm: 'Registrar 4h',
  projectUnsynced: (minutes: number, error: string) =>
    `Selado: +${minutes}min gravados no board, mas o projeto não sincronizou: ${error}`,
  projectRetry: 'Tentar sincronizar projeto',
  projectLater: 'Agora não',
  projectStillUnsynced: (error: string) => `O tempo foi gravado no board, mas o projeto não sincronizou: ${error}`,
  moveToDone: (minutes: number) =>
    `Selado: +${minutes}min registrados na tarefa. Concluir a tarefa também (mover para Done)?`,
  moveToDoneConfirm: 'Concluir tarefa',
  sealed: (minutes: number) =>
    minutes > 0 ? `Sessão de foco encerrada. +${minutes}min registrados na tarefa.` : 'Sessão de foco encerrada.',
  projectSynced: 'Projeto sincronizado.',
  projectNotSynced: (error: string) => `Projeto não sincronizado: ${error}`,
  sealFailed: 'Falha ao registrar o tempo da sessão: ',
  abortQuestion: (minutes: number) => `Cancelar sessão de foco e descartar ${minutes}min decorridos?`,
  abortConfirm: 'Cancelar',
  /** The way back from the abort question; "Cancelar" is already its destructive answer. */
  abortKeep: 'Manter sessão',
  aborted: 'Sessão de foco abortada: o tempo decorrido foi descartado.',
} as const;
