import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../../core/testing/fakeHost';
import type { FakeHost } from '../../core/testing/fakeHost';
import { ACCENTS } from '../theme/themes';
import { AccountMenu } from './AccountMenu';
import { CommandBar } from './CommandBar';
import { Compass } from './Compass';
import { Gauge } from './Gauge';
import { AT, HUB, SHELVES } from './hudFixture';
import { KeyHints } from './KeyHints';
import { StreamChip } from './StreamChip';
import { TopBar } from './TopBar';
import type { TopBarProps } from './TopBar';

let host: FakeHost;

beforeEach(() => {
  host = installFakeHost();
});

afterEach(() => {
  cleanup();
  host.uninstall();
});

function topBar(overrides: Partial<TopBarProps> = {}) {
  const props: TopBarProps = {
    target: AT.projects,
    shelves: SHELVES,
    hub: HUB,
    streamStatus: 'live',
    accents: ACCENTS,
    accent: 'jade',
    onChooseAccent: vi.fn(),
    vivid: false,
    onToggleVivid: vi.fn(),
    moving: true,
    onToggleMotion: vi.fn(),
    digitKeys: true,
    onToggleDigitKeys: vi.fn(),
    user: { name: 'ana', email: 'ana@example.com' },
    onSignOut: vi.fn(),
    ...overrides,
  };
  render(<TopBar {...props} />);
  return props;
}

describe('the stream chip', () => {
  it.each([
    ['live', 'AO VIVO', 'is-ok'],
    ['connecting', 'CONECTANDO', 'is-warn'],
    ['reconnecting', 'RECONECTANDO', 'is-warn'],
    ['degraded', 'INSTÁVEL', 'is-bad'],
  ] as const)('shows %s as %s in the tone %s', (status, text, tone) => {
    render(<StreamChip status={status} />);
    const chip = screen.getByTitle('Canal de eventos em tempo real');
    expect(chip.textContent).toBe(text);
    expect(chip.className).toContain(tone);
  });

  it('shows nothing while the stream is off', () => {
    const { container } = render(<StreamChip status="off" />);
    expect(container.innerHTML).toBe('');
  });
});

describe('the top bar', () => {
  it('links the brand home and shows the trail, every element marked as HUD', () => {
    topBar();
    expect(screen.getByRole('link', { name: 'tevra, voltar ao Núcleo' }).getAttribute('href')).toBe('#/game');
    expect(screen.getByRole('navigation', { name: 'Você está em' }).textContent).toBe(
      'DENTRO DO TESSERACT·NÚCLEO›TRABALHO›PROJETOS',
    );
    expect(screen.getByRole('banner').className).toBe('qv-hud topbar');
  });

  it('offers every accent as a radio and hands the chosen one on', () => {
    const props = topBar();
    const jade = screen.getByRole('radio', { name: 'Jade' });
    expect(jade.getAttribute('aria-checked')).toBe('true');
    expect(jade.title).toBe('Cor do tesseract: Jade');
    fireEvent.click(screen.getByRole('radio', { name: 'Âmbar' }));
    expect(props.onChooseAccent).toHaveBeenCalledWith('ambar');
  });

  it('makes the accents one tab stop whose arrows choose the next colour and claim the key from the hub', () => {
    const props = topBar();
    const radios = screen.getAllByRole('radio');
    expect(radios.map((radio) => radio.tabIndex)).toEqual([-1, -1, 0, -1, -1, -1]);
    const cases = [
      ['ArrowRight', 'magenta'],
      ['ArrowDown', 'magenta'],
      ['ArrowLeft', 'ambar'],
      ['ArrowUp', 'ambar'],
      ['Home', 'gelo'],
      ['End', 'prata'],
    ] as const;
    for (const [key, expected] of cases) {
      const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
      screen.getByRole('radio', { name: 'Jade' }).dispatchEvent(event);
      expect({ key, chosen: vi.mocked(props.onChooseAccent).mock.lastCall?.[0], handled: event.defaultPrevented }).toEqual({
        key,
        chosen: expected,
        handled: true,
      });
    }
    const tab = new KeyboardEvent('keydown', { key: 'Tab', bubbles: true, cancelable: true });
    screen.getByRole('radio', { name: 'Jade' }).dispatchEvent(tab);
    expect(tab.defaultPrevented).toBe(false);
  });

  it('wraps the accent arrows around the ends of the ring', () => {
    const props = topBar({ accent: 'prata' });
    fireEvent.keyDown(screen.getByRole('radio', { name: 'Prata' }), { key: 'ArrowRight' });
    expect(props.onChooseAccent).toHaveBeenLastCalledWith('gelo');
    cleanup();
    const first = topBar({ accent: 'gelo' });
    fireEvent.keyDown(screen.getByRole('radio', { name: 'Gelo' }), { key: 'ArrowLeft' });
    expect(first.onChooseAccent).toHaveBeenLastCalledWith('prata');
  });

  it.each([
    [{ vivid: true, moving: true }, 'Imersão plena · clique para suavizar', 'Plena', 'Pausar o movimento', false],
    [{ vivid: false, moving: false }, 'Imersão suave · clique para a plena', 'Suave', 'Ativar o movimento', true],
  ])('with %j names the immersion button for what it does and presses "pause" only while still', (state, vividTitle, vividText, motionTitle, paused) => {
    const props = topBar(state);
    const vivid = screen.getByTitle(vividTitle);
    expect(vivid.textContent).toContain(vividText);
    const motion = screen.getByRole('button', { name: 'Pausar o movimento', pressed: paused });
    expect(motion.title).toBe(motionTitle);
    fireEvent.click(vivid);
    fireEvent.click(motion);
    expect(props.onToggleVivid).toHaveBeenCalledTimes(1);
    expect(props.onToggleMotion).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['granted', 'Notificações ativadas.'],
    ['denied', 'Notificações recusadas. Você pode ativá-las nas configurações do sistema.'],
  ] as const)('offers notifications while unanswered, drops the offer once %s and says so', async (answer, said) => {
    host.permissionOnRequest = answer;
    topBar();
    const offer = await screen.findByRole('button', { name: 'Ativar notificações' });
    const status = screen.getAllByRole('status').find((element) => element.className === 'hud-note')!;
    expect(status.textContent).toBe('');
    await act(async () => fireEvent.click(offer));
    expect(screen.queryByRole('button', { name: 'Ativar notificações' })).toBeNull();
    expect(status.textContent).toBe(said);
    expect(host.calls).toContainEqual({ command: 'notification_permission', args: { ask: true } });
  });

  it('keeps the offer and reports a failed request on the native error channel', async () => {
    const errors: string[] = [];
    const onError = (e: Event) => errors.push(String((e as CustomEvent).detail));
    window.addEventListener('native:error', onError);
    topBar();
    const offer = await screen.findByRole('button', { name: 'Ativar notificações' });
    host.fail('notification_permission', 'Notifications unavailable');
    await act(async () => fireEvent.click(offer));
    window.removeEventListener('native:error', onError);
    expect(errors).toEqual(['Notifications unavailable']);
    expect(screen.getByRole('button', { name: 'Ativar notificações' })).toBeTruthy();
    expect(screen.getByText('Notificações indisponíveis neste computador.').getAttribute('role')).toBe('status');
  });
});

describe('the account menu', () => {
  it('shows the user, the theme choice and the version, and signs out', () => {
    const signOut = vi.fn();
    const choose = vi.fn();
    render(
      <AccountMenu user={{ name: 'ana', email: 'ana@example.com' }} onSignOut={signOut} accents={ACCENTS} accent="gelo" onChooseAccent={choose} digitKeys onToggleDigitKeys={vi.fn()} />,
    );
    const button = screen.getByRole('button', { name: 'Sua conta' });
    expect(button.textContent).toBe('A');
    fireEvent.click(button);
    expect(screen.getByText('ana@example.com')).toBeTruthy();
    expect(screen.getByLabelText('Tema da interface')).toBeTruthy();
    expect(screen.getByLabelText('Versão do aplicativo').textContent).toMatch(/^v\d/);
    fireEvent.click(screen.getByRole('radio', { name: 'Brasa' }));
    expect(choose).toHaveBeenCalledWith('brasa');
    fireEvent.click(screen.getByRole('button', { name: 'Sair do tesseract' }));
    expect(signOut).toHaveBeenCalledTimes(1);
    expect(screen.queryByText('ana@example.com')).toBeNull();
  });

  it('closes on Escape as a handled key, giving the focus back to its button', () => {
    render(<AccountMenu user={null} onSignOut={vi.fn()} accents={ACCENTS} accent="gelo" onChooseAccent={vi.fn()} digitKeys onToggleDigitKeys={vi.fn()} />);
    const button = screen.getByRole('button', { name: 'Sua conta' });
    fireEvent.click(button);
    screen.getByRole('switch').focus();
    const escape = new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true });
    act(() => {
      window.dispatchEvent(escape);
    });
    expect(escape.defaultPrevented).toBe(true);
    expect(screen.queryByText('Você')).toBeNull();
    expect(document.activeElement).toBe(button);
  });

  it.each([true, false])('shows the single-key shortcuts switch as %s and hands the toggle on', (on) => {
    const toggle = vi.fn();
    render(<AccountMenu user={null} onSignOut={vi.fn()} accents={ACCENTS} accent="gelo" onChooseAccent={vi.fn()} digitKeys={on} onToggleDigitKeys={toggle} />);
    fireEvent.click(screen.getByRole('button', { name: 'Sua conta' }));
    const shortcuts = screen.getByRole('switch', { name: 'Atalhos de uma tecla (0–6)' });
    expect(shortcuts.getAttribute('aria-checked')).toBe(String(on));
    fireEvent.click(shortcuts);
    expect(toggle).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['Escape', () => fireEvent.keyDown(window, { key: 'Escape' })],
    ['a press outside it', () => fireEvent.pointerDown(document.body)],
  ])('closes on %s, and stays open on a press inside', (_case, close) => {
    render(<AccountMenu user={null} onSignOut={vi.fn()} accents={ACCENTS} accent="gelo" onChooseAccent={vi.fn()} digitKeys onToggleDigitKeys={vi.fn()} />);
    fireEvent.click(screen.getByRole('button', { name: 'Sua conta' }));
    fireEvent.pointerDown(screen.getByText('Você'));
    expect(screen.getByText('Você')).toBeTruthy();
    close();
    expect(screen.queryByText('Você')).toBeNull();
  });
});

describe('the compass', () => {
  it('goes to a corridor or home, and cannot enter a closed corridor', () => {
    const go = vi.fn();
    render(<Compass corridors={HUB.corridors} shelves={SHELVES} here="trabalho" onGo={go} />);
    const nav = screen.getByRole('navigation', { name: 'Corredores do tesseract' });
    expect(nav.className).toBe('qv-hud compass');
    fireEvent.click(screen.getByTitle('Núcleo · Hoje'));
    fireEvent.click(screen.getByTitle('Acervo · abaixo'));
    expect(go.mock.calls).toEqual([[null], ['acervo']]);
    expect(screen.getByTitle('Objetivos · acima · fechado nesta conta')).toHaveProperty('disabled', true);
    expect(screen.getByTitle('Trabalho · à direita').getAttribute('aria-current')).toBe('location');
  });
});

describe('the gauge', () => {
  it('lists the corridor\'s shelves with their waiting counts and goes to one', () => {
    const go = vi.fn();
    render(<Gauge corridorLabel="Trabalho" shelves={SHELVES.trabalho!} index={0} onGo={go} />);
    expect(screen.getByRole('navigation', { name: 'Estantes de Trabalho' })).toBeTruthy();
    expect(screen.getByRole('button', { name: /Quadro/ }).getAttribute('aria-current')).toBe('page');
    expect(screen.getByLabelText('3 esperando').textContent).toBe('3');
    fireEvent.click(screen.getByRole('button', { name: /Projetos/ }));
    expect(go).toHaveBeenCalledWith('projects');
  });

  it('is not shown for a corridor of one shelf', () => {
    const { container } = render(<Gauge corridorLabel="Acervo" shelves={SHELVES.acervo!} index={0} onGo={vi.fn()} />);
    expect(container.innerHTML).toBe('');
  });
});

describe('the command bar', () => {
  it('sends the text as typed on Enter, keeps Shift+Enter as a new line, and empties the field', () => {
    const ask = vi.fn();
    render(<CommandBar onAsk={ask} drawer={null} />);
    const field = screen.getByLabelText('Fale com o assistente') as HTMLTextAreaElement;
    const send = screen.getByRole('button', { name: 'Enviar ao assistente' });
    expect(send).toHaveProperty('disabled', true);
    fireEvent.change(field, { target: { value: '   ' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(ask).not.toHaveBeenCalled();
    fireEvent.change(field, { target: { value: ' planeje a semana ' } });
    fireEvent.keyDown(field, { key: 'Enter', shiftKey: true });
    expect(ask).not.toHaveBeenCalled();
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(ask).toHaveBeenCalledWith(' planeje a semana ');
    expect(field.value).toBe('');
  });

  it.each([
    [false, 'Mostrar a conversa', 'Mostrar a conversa por cima desta célula'],
    [true, 'Esconder a conversa', 'Esconder a conversa'],
  ])('with the drawer open %s, names its toggle %s', (open, name, title) => {
    const onToggle = vi.fn();
    render(<CommandBar onAsk={vi.fn()} drawer={{ open, onToggle }} />);
    const toggle = screen.getByRole('button', { name });
    expect(toggle.title).toBe(title);
    expect(toggle.getAttribute('aria-pressed')).toBe(String(open));
    fireEvent.click(toggle);
    expect(onToggle).toHaveBeenCalledTimes(1);
  });

  it('uses the short placeholder in a narrow window', () => {
    vi.stubGlobal('matchMedia', (query: string) => ({ matches: true, media: query, addEventListener() {}, removeEventListener() {} }));
    render(<CommandBar onAsk={vi.fn()} drawer={null} />);
    expect(screen.getByLabelText('Fale com o assistente').getAttribute('placeholder')).toBe('Fale com o assistente…');
  });
});

describe('the key hints', () => {
  it('tell the keys of the place', () => {
    render(<KeyHints target={AT.paperRoom} shelves={SHELVES} />);
    expect(screen.getByText('Esc volta à estante').className).toBe('qv-hud foot');
  });
});
