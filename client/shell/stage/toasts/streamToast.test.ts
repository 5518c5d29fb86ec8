import { describe, expect, it } from 'vitest';
import { streamToast } from './streamToast';

const event = (kind: string, metadata: Record<string, unknown> = {}) => {
  const [event_type, name] = kind.split('.') as [string, string];
  return { event_type, event: name, metadata };
};
const tracks = [{ id: 7, title: 'Álgebra' }];

describe('toasts of live events', () => {
  it.each([
    ['SYNC.REQUIRED', {}, null],
    ['CARD.MOVED', {}, null],
    ['LEVEL.UP', { to_level: 5 }, 'Nível 5 alcançado.'],
    ['LEVEL.UP', {}, 'Você subiu de nível.'],
    ['RANK.UP', { to_rank: 'B', rank: 'C' }, 'Você subiu para o rank B.'],
    ['RANK.UP', { rank: 'C' }, 'Você subiu para o rank C.'],
    ['RANK.UP', {}, 'Você subiu para o rank ?.'],
    ['CLASS.UP', { to_class: 'HUNTER_S' }, 'Nova classe: Mestre.'],
    ['CLASS.UP', { player_class: 'PALADIN' }, 'Nova classe: PALADIN.'],
    ['CLASS.UP', {}, 'Nova classe: ?.'],
    ['STUDY.LEVEL_UP', { track_id: '7', to: 3, label: 'Intermediário' }, 'Álgebra subiu para o nível 3 (Intermediário).'],
    ['STUDY.LEVEL_UP', { track_id: 8 }, 'Uma trilha subiu para o nível ?.'],
    ['PENALTY.APPLIED', {}, 'Uma penalidade foi aplicada: a Jornada explica o motivo.'],
    ['QUEST.COMPLETED', { name: 'Ler 3 artigos' }, 'Meta concluída: Ler 3 artigos.'],
    ['QUEST.COMPLETED', {}, 'Meta concluída.'],
  ])('%s %j', (kind, metadata, text) => {
    expect(streamToast(event(kind, metadata), tracks)).toBe(text);
  });
});
